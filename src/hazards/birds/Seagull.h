#pragma once

#include <vector>

#include "hazards/EffectReceiver.h"
#include "hazards/birds/SeagullState.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class Animator;
class AudioSource;
class Rigidbody2D;
}  // namespace platform

class MissionManager;
class PlayerLogic;

// A seagull asleep on a ledge: it yells now and then and, when the helicopter comes close, leaps
// at it once, up at 45 degrees; then it rests and dozes off again. It hurts only by its body
// hitting the helicopter. An explosion knocks it out for good.
class Seagull : public platform::Component, public EffectReceiver {
public:
    static constexpr float IDLE_SECONDS = 4.f;
    static constexpr int YELL_MIN_SECONDS = 6;
    static constexpr int YELL_MAX_SECONDS = 11;

    // Template data.
    float seagullAttackDistance = 5.f;
    float seagullAttackForce = 5.f;
    platform::SoundRef attackSound;
    platform::SoundRef idleSound;
    std::vector<platform::SoundRef> hitSounds;
    platform::TemplateRef featherParticleSystem;
    float collisionCooldown = 1.f;

    // Run state.
    SeagullState state = SeagullState::SLEEP;
    float stateTime = 0.f;
    bool facingRight = false;
    bool jumpRight = false;
    bool survived = false;
    float nextYell = 0.f;
    float collisionCooldownTimer = 0.f;
    platform::Ref<PlayerLogic> player;
    platform::Ref<MissionManager> missionManager;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::Rigidbody2D> rb;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    void Attack();
    void Neutralize();
    void ApplyExplosionEffect() override { Neutralize(); }

private:
    void Sleep();
    void Leap();
    void Idle();
    // The helicopter, looked for again while it is missing or dead; null when there is none.
    PlayerLogic* FindPlayer();
    void SetTrigger(const char* trigger);
    static float DrawYellDelay();
};

}  // namespace rotavo
