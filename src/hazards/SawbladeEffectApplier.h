#pragma once

#include <string>
#include <vector>

#include "hazards/EffectReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
class CircleCollider2D;
}  // namespace platform

// A spinning saw blade on a motorised joint: it flings away and cuts what it touches, and jams
// for good after cutting too long without a rest, or when an explosion or another blade hits it.
class SawbladeEffectApplier : public platform::Component, public EffectReceiver {
public:
    // Cutting for longer than this without a rest longer than REST_SECONDS jams the blade.
    static constexpr float JAM_SECONDS = 2.f;
    static constexpr float REST_SECONDS = 0.5f;
    static constexpr float SMOKE_SCALE = 2.f;

    platform::Ref<platform::AudioSource> bladeHitAudioSource;
    // Layer names: the cutting sound goes on only while the blade touches one of these.
    std::vector<std::string> sawbladeSoundLayers;
    platform::Ref<platform::AudioSource> brokenAudioSource;
    platform::TemplateRef smokeParticles;
    float hitForce = 250.f;
    bool isHitting = false;
    float hitTime = 0.f;
    float hitTimeCooldown = 0.f;
    bool broken = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnCollisionExit2D(const platform::Collision2D& collision) override;

    void ApplyExplosionEffect() override { DestroySawblade(); }
    void ApplySawbladeEffect() override { DestroySawblade(); }
    // Stops the motor so the blade spins down, smokes, and counts for the missions; once.
    void DestroySawblade();

private:
    platform::Ref<platform::CircleCollider2D> blade;
    std::uint32_t soundMask = 0;
};

}  // namespace rotavo
