#pragma once

#include "hazards/EffectReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"

namespace rotavo {

namespace platform {
class Animator;
}

// A parked jeep: it does nothing until an explosion reaches it, then it blows up and burns out.
class Jeep : public platform::Component, public EffectReceiver {
public:
    enum class JeepState { IDLE, DEAD };

    static constexpr float EXPLODE_DELAY = 0.3f;

    JeepState state = JeepState::IDLE;
    platform::TemplateRef explosion;
    platform::TemplateRef smoke;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void ApplyExplosionEffect() override;

    platform::Sequence Explode(float delay);

private:
    platform::Ref<platform::Animator> anim;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Jeep::JeepState, "IDLE", "DEAD");
