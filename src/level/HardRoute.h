#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class ParticleEmitter;
}

// A tight way through an obstacle, marked by particles: the helicopter that flies all the way
// through (leaves the trigger zone) earns a coin, once per stage.
class HardRoute : public platform::Component {
public:
    static constexpr const char* PLAYER_LAYER = "Player";

    bool passed = false;
    // The marker, hidden once the route is passed; the first emitter among the children unless
    // set.
    platform::Ref<platform::ParticleEmitter> indicatingParticle;
    platform::TemplateRef passedEffect;
    platform::TemplateRef coinSpray;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

}  // namespace rotavo
