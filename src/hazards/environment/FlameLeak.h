#pragma once

#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
class Collider2D;
class ParticleEmitter;
}  // namespace platform

// A leaking pipe that spews a sweeping jet of fire now and then. Half a second into a jet its
// flame zone lights: whatever enters it is hit as by an explosion, and the helicopter is hurt,
// once per jet.
class FlameLeak : public platform::Component {
public:
    enum class FlameLeakState { IDLE, SPEWING };

    float spewTime = 1.f;
    float idleTime = 2.f;
    // Seconds before the first cycle; counts down to 0.
    float delayTime = 0.f;
    // Seconds into a jet before the flame zone lights.
    float damageDelayTime = 0.5f;
    // Degrees: each jet jumps by startRotation from where the last one ended, then sweeps
    // through endRotation.
    float startRotation = 0.f;
    float endRotation = 0.f;
    float stateTime = 0.f;
    FlameLeakState state = FlameLeakState::IDLE;
    platform::Ref<platform::ParticleEmitter> particles;
    platform::Ref<platform::Collider2D> collider;
    std::vector<platform::SoundRef> leakClips;
    platform::Ref<platform::AudioSource> audioSource;
    bool hasDamaged = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

    void Idle();
    void Spew();
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::FlameLeak::FlameLeakState, "IDLE", "SPEWING");
