/*
 * Pulls bodies inside the trigger zone towards the beam's origin and pulses the beam's tint, with
 * a hum, for as long as something is being pulled. Start fixes the force and the idle tint from
 * the model's upgrades. After that OnTriggerStay2D applies the forces and sets colliding, and
 * FixedUpdate clears that flag and ends the pulse once a step has passed without a pull.
 */
#include "helicopter/tools/UfoBeam.h"

#include "helicopter/RotavoUpgrades.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"

namespace rotavo {

using namespace platform;

void UfoBeam::Reflect(Fields& fields) {
    fields.Field("baseForce", baseForce, Range::NON_NEGATIVE);
    fields.Field("rotationForce", rotationForce);
    fields.Field("forceScale", forceScale);
    fields.Field("ignoreLayers", ignoreLayers);
    fields.Field("beamEnabled", beamEnabled);
    fields.Field("beamEffect", beamEffect);
    fields.Field("pullColor", pullColor);
}

void UfoBeam::Start() {
    ignoreMask = Layers::GetMask(ignoreLayers, "Tractor beam \"" + gameObject().Name() + "\"");
    audioSource = GetComponent<AudioSource>();
    beamRenderer = gameObject().GetComponentInChildren<SpriteRenderer>(Inactive::Include);
    // The pull follows the selected model's upgrades on any template; the look only on its own.
    const float selectedLevel =
        static_cast<float>(GlobalPlayerState::Instance().SelectedRotavo().Ladder);
    // Level 0 leaves baseForce as it is, and each further level adds the same share of it.
    calculatedForce = baseForce + baseForce * FORCE_PER_LADDER_LEVEL * selectedLevel;
    const Rotavo* own = RotavoUpgrades::SelectedModelOf(gameObject());
    const float ownLevel = own ? static_cast<float>(own->Ladder) : 0.f;
    value = IDLE_GREY_BASE + ownLevel / MAX_LADDER_LEVEL * IDLE_GREY_RANGE;
    // The grey goes into alpha as well, so a higher level makes the idle beam both brighter and
    // more opaque.
    color = Color{value, value, value, value};
    SetTint(color);
}

// A pull sets the flag, the next call clears it, and the call after that stops the pulse if no new
// pull came in between. Switching the beam off ends the pulse the same way, as the trigger then
// returns early.
void UfoBeam::FixedUpdate() {
    // The zone's contacts of this step come after it: what was pulled in the last one counts.
    if (colliding)
        colliding = false;
    else if (IsPulsing())
        StopPulse();
    if (GameObject* effect = beamEffect.Get(); effect && effect->ActiveSelf() != beamEnabled)
        effect->SetActive(beamEnabled);
}

void UfoBeam::OnTriggerStay2D(Collider2D& other) {
    if (!beamEnabled) return;
    GameObject& object = other.gameObject();
    Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
    if (!body || IsIgnored(object)) return;
    colliding = true;
    // Only the direction is kept, so the pull does not weaken with distance. With a direction of
    // (0.6, 0.8), a forceScale of (1, 2) and a force of 10, the body gets (6, 16).
    Vector2 towards = (transform().Position().XY() - body->Position()).Normalized();
    body->AddForce(
        {towards.x * forceScale.x * calculatedForce, towards.y * forceScale.y * calculatedForce});
    body->AddTorque(rotationForce);
    // Several bodies can be pulled in one step, but they share a single pulse.
    if (!IsPulsing()) StartPulse();
}

bool UfoBeam::IsIgnored(const GameObject& object) const {
    return (1u << object.Layer()) == ignoreMask;
}

void UfoBeam::StartPulse() {
    // The loop has no end of its own, so the handle is kept for StopPulse to kill.
    pulse =
        Tweens::To(
            [this] {
                const SpriteRenderer* beam = beamRenderer.Get();
                return beam ? beam->SharedMaterial().GetColor(Material::TINT_COLOR, color) : color;
            },
            [this](Color tint) { SetTint(tint); }, pullColor, PULSE_SECONDS)
            .SetEase(Ease::InBounce)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(gameObject());
    if (AudioSource* hum = audioSource.Get()) {
        // Volume goes to zero before playback starts, so the hum rises from silence.
        hum->Fade(0.f, 0.f);
        hum->Play();
        hum->Fade(1.f, SOUND_FADE_IN_SECONDS);
    }
}

void UfoBeam::StopPulse() {
    // The tween has to end first, or its next update would overwrite the idle tint.
    pulse.Kill();
    SetTint(color);
    if (AudioSource* hum = audioSource.Get()) hum->Stop();
}

void UfoBeam::SetTint(Color tint) {
    if (SpriteRenderer* beam = beamRenderer.Get())
        beam->GetMaterial().SetColor(Material::TINT_COLOR, tint);
}

}  // namespace rotavo
