#pragma once

#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// A blast, made where something blew up. On its first frame it pushes every body in its radius
// away, hurts the helicopter, sets off other explosives a little later, breaks ropes, tells the
// bodies it touched, shakes the camera and bangs. The object must live on for at least
// CHAIN_REACTION_DELAY, as the explosives it sets off count down on it.
class Explosion : public platform::Component {
public:
    static constexpr float CHAIN_REACTION_DELAY = 1.5f;
    static constexpr float SHAKE_AMOUNT = 0.2f;
    static constexpr float SHAKE_SECONDS = 0.3f;
    static constexpr float MIN_TORQUE = 1.f;
    static constexpr float MAX_TORQUE = 100.f;

    float radius = 5.f;
    float power = 50000.f;
    // The helicopter is heavy for its size: it gets `power` times this.
    float rotavoPowerIncreaser = 100.f;
    std::vector<platform::SoundRef> explosionSounds;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    // Pushes the body straight away from the point for one physics step with the full force,
    // however near or far it is, and gives it a random spin. The radius does not matter.
    static void AddExplosionForce(platform::Rigidbody2D& body, float explosionForce,
                                  platform::Vector3 explosionPosition, float explosionRadius);

private:
    void Hit(platform::Collider2D& collider, platform::Vector3 center);
    void Bang();
};

}  // namespace rotavo
