/*
 * Runs a fire jet on a two-state clock: after a one-time delay, Update alternates between Idle and
 * Spew, and lights the collider partway into the jet. The collider is the switch for damage, since
 * the trigger callbacks do not look at state themselves. Entering the lit zone sends an explosion
 * message, while staying in it hurts the player, with hasDamaged letting one hit through per jet.
 */
#include "hazards/environment/FlameLeak.h"

#include "hazards/EffectReceiver.h"
#include "helicopter/PlayerLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/tween/Tweens.h"
#include "progress/Constants.h"
#include "services/Utils.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void FlameLeak::Reflect(Fields& fields) {
    fields.Field("spewTime", spewTime, Range::SECONDS);
    fields.Field("idleTime", idleTime, Range::SECONDS);
    fields.Field("delayTime", delayTime, Range::SECONDS);
    fields.Field("damageDelayTime", damageDelayTime, Range::SECONDS);
    fields.Field("startRotation", startRotation);
    fields.Field("endRotation", endRotation);
    fields.Field("leakClips", leakClips);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void FlameLeak::Start() {
    particles = gameObject().GetComponentInChildren<ParticleEmitter>();
    collider = GetComponent<Collider2D>();
    audioSource = &Utils::AddPositionalAudioSource(gameObject());
    // Comes after the lookups, because Idle uses them to stop the particles and put out a zone
    // that begins enabled.
    Idle();
}

void FlameLeak::Update() {
    // The frame that uses up the delay returns too, so stateTime begins to count in the next one.
    if (delayTime > 0.f) {
        delayTime -= Time::DeltaTime();
        return;
    }
    stateTime += Time::DeltaTime();
    if (state == FlameLeakState::SPEWING) {
        // With the defaults the zone lights 0.5 s into a 1 s jet. If damageDelayTime is not below
        // spewTime, the Idle call below puts the zone out in the same frame.
        if (Collider2D* flame = collider.Get();
            flame && !flame->Enabled() && stateTime > damageDelayTime)
            flame->SetEnabled(true);
        if (stateTime > spewTime) Idle();
    } else if (stateTime > idleTime) {
        Spew();
    }
}

void FlameLeak::Idle() {
    stateTime = 0.f;
    state = FlameLeakState::IDLE;
    if (ParticleEmitter* fire = particles.Get()) fire->Stop();
    if (Collider2D* flame = collider.Get()) flame->SetEnabled(false);
}

void FlameLeak::Spew() {
    // Not reset between jets: each one starts from where the last one ended.
    float from = transform().Rotation() + startRotation;
    // With startRotation 10 and endRotation 90, a jet from angle 0 jumps to 10 and sweeps to 100,
    // and the next one starts at 110.
    transform().SetRotation(from);
    Tweens::Rotate(transform(), from + endRotation, spewTime, RotateMode::Shortest);
    stateTime = 0.f;
    state = FlameLeakState::SPEWING;
    hasDamaged = false;
    if (ParticleEmitter* fire = particles.Get()) fire->Play();
    AudioSource* sound = audioSource.Get();
    if (const SoundRef* clip = Utils::GetRandom(leakClips); sound && clip)
        sound->PlayOneShot(*clip);
}

void FlameLeak::OnTriggerEnter2D(Collider2D& other) {
    EffectReceiver::Send(other.gameObject(), EffectMessage::EXPLOSION);
}

void FlameLeak::OnTriggerStay2D(Collider2D& other) {
    if (hasDamaged || !other.gameObject().CompareTag(Constants::TAG_PLAYER)) return;
    // The hit is used up only once a PlayerLogic is found, so a tagged object without one leaves
    // it for a later call.
    if (PlayerLogic* helicopter = Utils::DigPlayerFromCollision(other)) {
        Log::Debug("Flame leak \"{}\" burns the rotavo", gameObject().Name());
        helicopter->TakeDamage();
        hasDamaged = true;
    }
}

}  // namespace rotavo
