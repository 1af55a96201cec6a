/*
 * Takes a ball through growing, bursting and vanishing, stepped by stateTime in FixedUpdate. Arm
 * starts the growth, Tremble holds the ball around its first position until armTime has passed,
 * Fire opens the time in which fireForce pushes it, and ShrinkAway ends by destroying the object.
 * Start has to run first, since it draws the force and records the position that Tremble writes
 * back. The collision and trigger callbacks add only sound and looks, and leave the state alone.
 */
#include "hazards/environment/LavaBall.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void LavaBall::Reflect(Fields& fields) {
    fields.Field("explodeClip", explodeClip);
    fields.Field("onHitClip", onHitClip);
    fields.Field("armTime", armTime, Range::SECONDS);
    fields.Field("fireTime", fireTime, Range::SECONDS);
    fields.Field("idleTime", idleTime, Range::SECONDS);
    fields.Field("fireForceMagnitude", fireForceMagnitude, Range::NON_NEGATIVE);
    fields.Field("shakeIntensity", shakeIntensity, Range::DISTANCE);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void LavaBall::Start() {
    Arm();
    rb = GetComponent<Rigidbody2D>();
    // Drawn once per ball, so the push keeps one direction throughout the burst. With the default
    // 50000 the sideways part lies within 25000 either way, a lean of at most about 27 degrees
    // from upright.
    float sideways = Random::Shared().Range(-SIDEWAYS_SHARE, SIDEWAYS_SHARE);
    fireForce = {sideways * fireForceMagnitude, fireForceMagnitude};
    originalPosition = transform().Position();
    audioSource = GetComponent<AudioSource>();
    if (AudioSource* rumble = audioSource.Get()) {
        // The rumble swells from silence to full volume over the same armTime as the growth.
        rumble->volume = 0.f;
        Tweens::To([rumble] { return rumble->volume; }, [rumble](float v) { rumble->volume = v; },
                   1.f, armTime)
            .SetTarget(gameObject());
    }
    animator = GetComponent<Animator>();
}

void LavaBall::Arm() {
    state = LavaBallState::ARMING;
    stateTime = 0.f;
    transform().SetLocalScale(Vector3{UNARMED_SCALE, UNARMED_SCALE, UNARMED_SCALE});
    Tweens::Scale(transform(), Vector3{ARMED_SCALE, ARMED_SCALE, ARMED_SCALE}, armTime);
}

void LavaBall::FixedUpdate() {
    stateTime += Time::FixedDeltaTime();
    switch (state) {
        case LavaBallState::ARMING:
            Tremble();
            if (stateTime > armTime) Fire();
            break;
        case LavaBallState::FIRING:
            if (stateTime <= fireTime) {
                // The force is added afresh in each physics step, so fireTime sets the strength of
                // the burst as well as its length.
                if (Rigidbody2D* body = rb.Get()) body->AddForce(fireForce);
            } else {
                state = LavaBallState::IDLE;
                stateTime = 0.f;
            }
            break;
        case LavaBallState::IDLE:
            if (stateTime > idleTime) ShrinkAway();
            break;
    }
}

void LavaBall::Tremble() {
    Random& random = Random::Shared();
    Vector3 shake{random.Range(-shakeIntensity, shakeIntensity),
                  random.Range(-shakeIntensity, shakeIntensity), 0.f};
    transform().SetPosition(originalPosition + shake);
    // Held in place: no fall speed gathers to eat into the burst.
    if (Rigidbody2D* body = rb.Get()) body->SetVelocity({});
}

void LavaBall::Fire() {
    state = LavaBallState::FIRING;
    stateTime = 0.f;
    if (AudioSource* sound = audioSource.Get()) {
        // Stop goes first, to end the rumble and leave the explosion clip to play.
        sound->Stop();
        sound->PlayOneShot(explodeClip);
    }
}

void LavaBall::ShrinkAway() {
    // FixedUpdate calls this in each step once idleTime has passed; without the flag every step
    // would start another tween with its own Destroy.
    if (shrinking) return;
    shrinking = true;
    GameObject* ball = &gameObject();
    // The shrink takes idleTime once more, so with the default 5 s the ball is gone about 10 s
    // after the burst ends.
    Tweens::Scale(transform(), Vector3{}, idleTime).OnComplete([ball] {
        platform::Destroy(*ball);
    });
}

void LavaBall::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(Constants::TAG_SEA)) return;
    if (Animator* look = animator.Get()) look->SetTrigger(SOAK_TRIGGER);
}

void LavaBall::OnCollisionEnter2D(const Collision2D& collision) {
    // The speed is relative, so a resting ball struck fast enough sounds too; a hit at exactly
    // HARD_HIT_SPEED stays silent.
    if (collision.relativeVelocity.Length() <= HARD_HIT_SPEED) return;
    if (AudioSource* sound = audioSource.Get()) sound->PlayOneShot(onHitClip);
}

}  // namespace rotavo
