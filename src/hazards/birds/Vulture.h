#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hazards/EffectReceiver.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class Animator;
class AudioSource;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace platform

// A vulture asleep on a perch: when a target on its attack layers is in reach and in clear sight
// it dives at it with one impulse, brakes, then glides back swaying until it lands on a resting
// surface and sleeps again. Explosions knock it out; a saw blade plucks it.
class Vulture : public platform::Component, public EffectReceiver {
public:
    enum class VultureState { SLEEP, ATTACK, GLIDING, NEUTRALIZED, NEUTRALIZED_FEATHERLESS };

    static constexpr float BRAKE_DRAG = 10.f;
    static constexpr float GLIDE_DRAG = 1.f;
    static constexpr float BRAKE_SECONDS = 0.5f;
    // The sway fades out over 80 s of gliding.
    static constexpr float SWAY_DECAY = 0.0125f;
    static constexpr float HIT_SPEED = 3.f;
    static constexpr float HIT_SOUND_SECONDS = 1.f;
    static constexpr float FEATHERLESS_EMISSION_RATE = 6.f;

    // Template data.
    float attackRadius = 5.f;
    std::vector<std::string> attackMask;  // layer names
    float attackForce = 0.f;
    platform::Vector2 attackOffset;
    float glideDelay = 0.f;
    float glideForce = 0.f;
    float glideMoveForce = 0.f;
    std::vector<std::string> restColliders;  // layer names
    std::vector<platform::SoundRef> attackClips;
    std::vector<platform::SoundRef> onHitClips;
    platform::TemplateRef featherParticleSystem;

    // Run state.
    VultureState state = VultureState::SLEEP;
    float stateTime = 0.f;
    platform::Vector3 attackDirection;
    float soundTimer = 0.f;
    bool facingRight = false;
    platform::Ref<platform::Rigidbody2D> rigidBody;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::AudioSource> audioSource;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    void Attack(platform::GameObject& target);
    void Gliding();
    void Neutralized();
    void NeutralizedFeatherless();
    void ApplyExplosionEffect() override { Neutralized(); }
    void ApplySawbladeEffect() override { NeutralizedFeatherless(); }

private:
    void Sleep();
    void LookForPrey();
    void Brake();
    void Glide();
    // Nothing solid between the vulture and the collider: the bird's own colliders, the prey's
    // body and invisible trigger zones do not block the view.
    bool InClearSight(const platform::Collider2D& prey) const;
    void KnockOut(VultureState knockedOut, const char* trigger);
    void SetTrigger(const char* trigger);

    platform::Ref<platform::CircleCollider2D> circle;
    std::uint32_t preyMask = 0;
    std::uint32_t restMask = 0;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Vulture::VultureState, "SLEEP", "ATTACK", "GLIDING", "NEUTRALIZED",
                  "NEUTRALIZED_FEATHERLESS");
