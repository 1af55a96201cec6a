#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// Something that blows up once: it disappears and leaves an explosion where it stood. What sets
// it off is up to the kind (a hard knock, one particular object).
class Detonator : public platform::Component {
public:
    platform::TemplateRef explosion;
    bool exploded = false;

    void Reflect(platform::Fields& fields) override;

    // Detonates after the delay (at least until the next frame), unless it has already gone. The
    // caller runs it on a component of its choice: it ends with that component's object.
    platform::Sequence Explode(float waitForSeconds);
    bool IsExploded() const { return exploded; }

protected:
    // Just before the object goes.
    virtual void OnDetonate() {}

private:
    // The wait may outlive the bomb (it can run on another object), hence the Ref.
    static platform::Sequence DetonateAfter(platform::Ref<Detonator> bomb, float seconds);
    void Detonate();
};

}  // namespace rotavo
