/*
 * Runs a bird of prey through sleep, dive, braking and glide, with Update choosing one step per
 * frame by state. LookForPrey starts the dive, Brake slows it and hands over to Gliding, and Glide
 * goes on until a resting layer is touched and Sleep closes the circle. The steps share stateTime,
 * cleared at each change of state, and attackDirection, which the glide uses to head back. The
 * body's drag also belongs to the state, so each phase sets its own. Both knock-outs go through
 * KnockOut, and Update has no way out of them.
 */
#include "hazards/birds/Vulture.h"

#include <algorithm>
#include <cmath>

#include "hazards/birds/BirdUtil.h"
#include "level/LevelConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEmitter.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void Vulture::Reflect(Fields& fields) {
    fields.Field("attackRadius", attackRadius, Range::DISTANCE);
    fields.Field("attackMask", attackMask);
    fields.Field("attackForce", attackForce, Range::NON_NEGATIVE);
    fields.Field("attackOffset", attackOffset);
    fields.Field("glideDelay", glideDelay, Range::SECONDS);
    fields.Field("glideForce", glideForce, Range::NON_NEGATIVE);
    fields.Field("glideMoveForce", glideMoveForce, Range::NON_NEGATIVE);
    fields.Field("restColliders", restColliders);
    fields.Field("attackClips", attackClips);
    fields.Field("onHitClips", onHitClips);
    fields.Field("featherParticleSystem", featherParticleSystem);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void Vulture::Start() {
    rigidBody = GetComponent<Rigidbody2D>();
    animator = GetComponent<Animator>();
    circle = GetComponent<CircleCollider2D>();
    const std::string bird = "Bird \"" + gameObject().Name() + "\": ";
    // The layer names become bit masks once, here; changing the lists later has no effect on the
    // bird.
    preyMask = Layers::GetMask(attackMask, bird + "attackMask");
    restMask = Layers::GetMask(restColliders, bird + "restColliders");
    Sleep();
    // It starts asleep already; the trigger would only replay the settling in.
    if (Animator* bird = animator.Get()) bird->ResetTrigger("idle");
    audioSource = &Utils::AddPositionalAudioSource(gameObject());
}

void Vulture::Sleep() {
    state = VultureState::SLEEP;
    stateTime = 0.f;
    // Clears the drag left over from gliding, which would otherwise slow the next dive from its
    // start.
    if (Rigidbody2D* body = rigidBody.Get()) body->SetDrag(0.f);
    SetTrigger("idle");
}

void Vulture::Update() {
    if (!LevelConfig::IsRunning()) return;
    const float frameTime = Time::DeltaTime();
    stateTime += frameTime;
    // Runs in every state and starts at zero, so hits in the first second make neither sound nor
    // feathers.
    soundTimer += frameTime;
    Rigidbody2D* body = rigidBody.Get();
    if (Animator* bird = animator.Get(); bird && body)
        bird->SetFloat("speed", body->Velocity().Length());
    switch (state) {
        case VultureState::SLEEP:
            LookForPrey();
            break;
        case VultureState::ATTACK:
            Brake();
            break;
        case VultureState::GLIDING:
            Glide();
            break;
        case VultureState::NEUTRALIZED:
        case VultureState::NEUTRALIZED_FEATHERLESS:
            break;
    }
}

// The search yields one collider, and if its view is blocked the bird tries again next frame.
void Vulture::LookForPrey() {
    Collider2D* prey =
        Physics2D::OverlapCircle(transform().Position().XY(), attackRadius, preyMask);
    if (prey && InClearSight(*prey)) Attack(prey->gameObject());
}

bool Vulture::InClearSight(const Collider2D& prey) const {
    const Rigidbody2D* own = rigidBody.Get();
    const Rigidbody2D* preyBody = prey.AttachedRigidbody();
    const Vector2 from = transform().Position().XY();
    const Vector2 to = prey.transform().Position().XY();
    // The inverted mask leaves out all prey layers, so one target never hides another.
    for (const RaycastHit2D& hit : Physics2D::LinecastAll(from, to, ~preyMask)) {
        const Collider2D* blocker = hit.collider.Get();
        if (!blocker || blocker->IsTrigger()) continue;
        const Rigidbody2D* body = blocker->AttachedRigidbody();
        // The null test matters: a wall without a rigidbody and prey without one would otherwise
        // compare as equal, and the wall would not block the view.
        if (body && (body == own || body == preyBody)) continue;
        return false;
    }
    return true;
}

void Vulture::Attack(GameObject& target) {
    state = VultureState::ATTACK;
    stateTime = 0.f;
    const Vector3 toTarget = target.transform().Position() - transform().Position();
    const float distance = toTarget.Length();
    // A target 3 right and 4 down is 5 away and gives (0.6, -0.8). An offset of (0, 0.2) makes
    // that (0.6, -0.6), so the offset changes the strength of the impulse as well as its angle. At
    // zero distance the offset alone decides, which avoids dividing by zero.
    attackDirection = distance > 0.f ? toTarget / distance : Vector3{};
    attackDirection.x += attackOffset.x;
    attackDirection.y += attackOffset.y;
    transform().SetRotation(0.f);
    if (Rigidbody2D* body = rigidBody.Get())
        body->AddForce(attackDirection.XY() * attackForce, ForceMode2D::Impulse);
    SetTrigger("fly");
    if (AudioSource* voice = audioSource.Get())
        if (const SoundRef* cry = Utils::GetRandom(attackClips)) voice->PlayOneShot(*cry);
    if ((attackDirection.x > 0.f && !facingRight) || (attackDirection.x <= 0.f && facingRight))
        BirdUtil::Flip(transform(), facingRight);
}

void Vulture::Brake() {
    if (stateTime <= glideDelay) return;
    Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    body->AddForce({0.f, glideForce}, ForceMode2D::Force);
    body->SetDrag(BRAKE_DRAG);
    // With a glideDelay of 1 s the braking lasts from 1 s to 1.5 s. Gliding must come after the
    // drag is set above, as it replaces the braking drag with the lighter one.
    if (stateTime > glideDelay + BRAKE_SECONDS && body->Drag() > 0.f) Gliding();
}

void Vulture::Gliding() {
    state = VultureState::GLIDING;
    stateTime = 0.f;
    if (Rigidbody2D* body = rigidBody.Get()) body->SetDrag(GLIDE_DRAG);
}

void Vulture::Glide() {
    if (Rigidbody2D* body = rigidBody.Get()) {
        body->AddForce({0.f, glideForce}, ForceMode2D::Force);
        // The sway starts back towards where the dive came from and fades out.
        const float awayFromDive = attackDirection.x < 0.f ? 1.f : -1.f;
        // At 40 s the peak is half of glideMoveForce and at 80 s it is zero; without the lower
        // bound it would then grow again in the opposite direction.
        const float peak = std::max(0.f, glideMoveForce * (1.f - SWAY_DECAY * stateTime));
        const float sway = peak * std::sin(stateTime) * Time::DeltaTime() * awayFromDive;
        body->AddForce({sway, 0.f}, ForceMode2D::Force);
    }
    // Turns the bird away from its dive. Once it is turned the test fails, so it does not flip
    // back and forth.
    if ((attackDirection.x >= 0.f && facingRight) || (attackDirection.x < 0.f && !facingRight))
        BirdUtil::Flip(transform(), facingRight);
    if (CircleCollider2D* collider = circle.Get(); collider && collider->IsTouchingLayers(restMask))
        Sleep();
}

void Vulture::Neutralized() {
    KnockOut(VultureState::NEUTRALIZED, "burn");
}

void Vulture::NeutralizedFeatherless() {
    KnockOut(VultureState::NEUTRALIZED_FEATHERLESS, "featherless");
    // The rate is set on this new puff, so those from ordinary hits keep the template's own.
    if (GameObject* feathers =
            BirdUtil::SpawnFeathers(featherParticleSystem, transform().Position()))
        if (auto* emitter = feathers->GetComponent<ParticleEmitter>())
            emitter->emissionRate = FEATHERLESS_EMISSION_RATE;
}

// The current state is not looked at, so a burned bird can still be plucked by a saw blade.
void Vulture::KnockOut(VultureState knockedOut, const char* trigger) {
    state = knockedOut;
    stateTime = 0.f;
    SetTrigger(trigger);
    // Knocked out, the bird tumbles.
    if (Rigidbody2D* body = rigidBody.Get()) body->SetFreezeRotation(false);
}

void Vulture::OnCollisionEnter2D(const Collision2D& collision) {
    // A touch at or below HIT_SPEED returns before the timer is cleared, so a soft landing does
    // not silence a hard hit just after it.
    if (collision.relativeVelocity.Length() <= HIT_SPEED || soundTimer <= HIT_SOUND_SECONDS) return;
    soundTimer = 0.f;
    if (AudioSource* voice = audioSource.Get()) {
        voice->Stop();
        if (const SoundRef* hit = Utils::GetRandom(onHitClips)) voice->PlayOneShot(*hit);
    }
    if (!collision.collider.IsTrigger())
        BirdUtil::SpawnFeathers(featherParticleSystem, transform().Position());
}

void Vulture::SetTrigger(const char* trigger) {
    if (Animator* bird = animator.Get()) bird->SetTrigger(trigger);
}

}  // namespace rotavo
