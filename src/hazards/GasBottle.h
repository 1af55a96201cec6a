#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
class ParticleEmitter;
class Rigidbody2D;
}  // namespace platform

class ExplodeOnHit;

// A gas bottle: a hard knock cracks it and it leaks, flying off like a rocket, bottom first and
// spinning, until it blows up a few seconds later or at the next hard knock.
class GasBottle : public platform::Component {
public:
    enum class GasBottleState { IDLE, LEAKING };

    static constexpr float CRACK_SPEED = 3.f;
    static constexpr float MIN_FUSE_SECONDS = 3.f;
    static constexpr float MAX_FUSE_SECONDS = 5.f;
    static constexpr float THRUST = 500.f;
    static constexpr float SPIN_TORQUE = 20.f;
    static constexpr const char* FIRE_NAME = "Fire";

    GasBottleState state = GasBottleState::IDLE;
    platform::Ref<ExplodeOnHit> exp;
    platform::Ref<platform::ParticleEmitter> fire;
    // The flame's rate as the template sets it; the flame is off until the leak.
    float emissionRate = 0.f;
    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::AudioSource> audioSource;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    void Leaking();
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::GasBottle::GasBottleState, "IDLE", "LEAKING");
