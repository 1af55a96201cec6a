#pragma once

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Animator;
class AudioSource;
class Rigidbody2D;
}  // namespace platform

// A ball of lava that swells and trembles in place, bursts upwards, and shrinks away a while
// later. It hurts only by hitting: the helicopter's own collision damage does the rest. The sea
// quenches it.
class LavaBall : public platform::Component {
public:
    enum class LavaBallState { ARMING, FIRING, IDLE };

    static constexpr float ARMED_SCALE = 5.f;
    static constexpr float UNARMED_SCALE = 0.1f;
    static constexpr float HARD_HIT_SPEED = 5.f;
    static constexpr float SIDEWAYS_SHARE = 0.5f;
    static constexpr const char* SOAK_TRIGGER = "soak";

    platform::SoundRef explodeClip;
    platform::SoundRef onHitClip;
    platform::Vector3 originalPosition;
    LavaBallState state = LavaBallState::ARMING;
    float stateTime = 0.f;
    float armTime = 2.f;
    float fireTime = 0.25f;
    // After the burst: seconds before the shrink, and the length of the shrink.
    float idleTime = 5.f;
    platform::Vector2 fireForce;
    float fireForceMagnitude = 50000.f;
    float shakeIntensity = 0.1f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    void Arm();
    void Fire();

private:
    void Tremble();
    void ShrinkAway();

    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::Animator> animator;
    bool shrinking = false;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::LavaBall::LavaBallState, "ARMING", "FIRING", "IDLE");
