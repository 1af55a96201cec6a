#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenHandle.h"

namespace rotavo {

namespace platform {
class AudioSource;
class SpriteRenderer;
}  // namespace platform

// A tractor beam: a trigger zone under its emitter that pulls every body in it towards the
// emitter, stronger with the selected model's ladder upgrades. While something is pulled the
// beam pulses towards its pull colour and hums. A suction tube switches it with `beamEnabled`;
// placed on its own it is always on.
class UfoBeam : public platform::Component {
public:
    // Each ladder level adds this share of the base pull: twice the base at level 5.
    static constexpr float FORCE_PER_LADDER_LEVEL = 1.f / 5.f;
    // Grey level of the idle beam: dim on a plain model, bright on a fully upgraded own one.
    static constexpr float IDLE_GREY_BASE = 0.25f;
    static constexpr float IDLE_GREY_RANGE = 0.5f;
    static constexpr float MAX_LADDER_LEVEL = 5.f;
    static constexpr float PULSE_SECONDS = 0.4f;
    static constexpr float SOUND_FADE_IN_SECONDS = 0.25f;

    float baseForce = 3.f;
    float rotationForce = 0.f;
    platform::Vector2 forceScale{1.f, 1.f};
    // Names of the layers whose bodies the beam leaves alone; see IsIgnored.
    std::vector<std::string> ignoreLayers;
    float calculatedForce = 0.f;
    bool beamEnabled = true;
    // The visible beam, shown while the beam is enabled.
    platform::Ref<platform::GameObject> beamEffect;
    platform::Color pullColor = platform::Color::White();
    float value = IDLE_GREY_BASE;
    platform::Color color;
    // A body was pulled in the last physics step.
    bool colliding = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

    bool IsPulsing() const { return pulse.IsActive(); }

private:
    // The mask is compared whole: only a mask of exactly the body's one layer ignores it, so a
    // mask of two layers ignores nothing.
    bool IsIgnored(const platform::GameObject& object) const;
    void StartPulse();
    void StopPulse();
    void SetTint(platform::Color tint);

    std::uint32_t ignoreMask = 0;
    platform::Ref<platform::SpriteRenderer> beamRenderer;
    platform::Ref<platform::AudioSource> audioSource;
    platform::TweenHandle pulse;
};

}  // namespace rotavo
