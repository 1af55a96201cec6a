/*
 * Runs a cycle of sleep, leap and rest, timed by stateTime, which starts again from zero at each
 * change of state. Sleep spots the helicopter, calls Attack and fixes the side; the next Update
 * makes the leap, and Idle waits before the bird sleeps again. Neutralize leaves the cycle, as
 * Update has no way out of that state. Collisions are handled apart from the states, with a
 * cooldown of their own.
 */
#include "hazards/birds/Seagull.h"

#include "hazards/birds/BirdUtil.h"
#include "helicopter/PlayerLogic.h"
#include "level/LevelConfig.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void Seagull::Reflect(Fields& fields) {
    fields.Field("seagullAttackDistance", seagullAttackDistance, Range::DISTANCE);
    fields.Field("seagullAttackForce", seagullAttackForce, Range::NON_NEGATIVE);
    fields.Field("attackSound", attackSound);
    fields.Field("idleSound", idleSound);
    fields.Field("hitSounds", hitSounds);
    fields.Field("featherParticleSystem", featherParticleSystem);
    fields.Field("collisionCooldown", collisionCooldown, Range::SECONDS);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void Seagull::Awake() {
    animator = GetComponent<Animator>();
    audioSource = &Utils::AddPositionalAudioSource(gameObject());
    missionManager = SceneManager::FindObjectOfType<MissionManager>();
    player = SceneManager::FindObjectOfType<PlayerLogic>();
    nextYell = DrawYellDelay();
    rb = GetComponent<Rigidbody2D>();
    state = SeagullState::SLEEP;
}

float Seagull::DrawYellDelay() {
    return static_cast<float>(Random::Shared().RangeInclusive(YELL_MIN_SECONDS, YELL_MAX_SECONDS));
}

PlayerLogic* Seagull::FindPlayer() {
    PlayerLogic* helicopter = player.Get();
    // The new search result is not tested for death, so a dead helicopter can still come back from
    // here; Idle asks IsDead itself for that reason.
    if (!helicopter || helicopter->IsDead()) {
        player = SceneManager::FindObjectOfType<PlayerLogic>();
        helicopter = player.Get();
    }
    return helicopter;
}

void Seagull::Update() {
    if (!LevelConfig::IsRunning()) return;
    const float frameTime = Time::DeltaTime();
    // Counted before the search for the helicopter, so the cooldown runs on without one, while
    // stateTime stands still.
    if (collisionCooldownTimer > 0.f) collisionCooldownTimer -= frameTime;
    if (!FindPlayer()) return;
    stateTime += frameTime;
    switch (state) {
        case SeagullState::SLEEP:
            Sleep();
            break;
        case SeagullState::ATTACK:
            Leap();
            break;
        case SeagullState::IDLE:
            Idle();
            break;
        case SeagullState::NEUTRALIZED:
            break;
    }
}

void Seagull::Sleep() {
    AudioSource* voice = audioSource.Get();
    // nextYell is a point on the stateTime clock: a yell at 7 s with a draw of 9 sets the next one
    // for 16 s. A sound still playing puts the yell off.
    if (stateTime > nextYell && voice && !voice->IsPlaying()) {
        voice->PlayOneShot(idleSound);
        nextYell = stateTime + DrawYellDelay();
    }
    const Vector3 helicopter = player->transform().Position();
    const Vector3 bird = transform().Position();
    if ((helicopter - bird).Length() >= seagullAttackDistance) return;
    Attack();
    // A bird at x 2 and a helicopter at x 5 give -3, so it jumps right; straight above gives 0,
    // which counts as left. Leap reads this in the next Update.
    jumpRight = bird.x - helicopter.x < 0.f;
    if (facingRight != jumpRight) BirdUtil::Flip(transform(), facingRight);
}

void Seagull::Leap() {
    // Equal parts sideways and up make the 45 degrees: a force of 5 gives (5, 5) or (-5, 5). The
    // state moves on at once, so the push is given a single time per attack.
    const float side = jumpRight ? 1.f : -1.f;
    if (Rigidbody2D* body = rb.Get())
        body->AddForce({seagullAttackForce * side, seagullAttackForce}, ForceMode2D::Force);
    state = SeagullState::IDLE;
    stateTime = 0.f;
}

void Seagull::Idle() {
    if (stateTime <= IDLE_SECONDS) return;
    // Only a helicopter still flying has survived the attack.
    if (MissionManager* missions = missionManager.Get();
        missions && !survived && !player->IsDead()) {
        survived = true;
        missions->LaunchEvent(MissionEvent(MissionEventType::SEAGULL_ATTACK_SURVIVED));
    }
    state = SeagullState::SLEEP;
    stateTime = 0.f;
    SetTrigger("idle");
}

// Leaves jumpRight alone; Sleep sets it right after this call, before Leap needs it.
void Seagull::Attack() {
    state = SeagullState::ATTACK;
    SetTrigger("fly");
    stateTime = 0.f;
    if (AudioSource* voice = audioSource.Get()) {
        voice->Stop();
        voice->PlayOneShot(attackSound);
    }
    transform().SetRotation(0.f);
}

void Seagull::Neutralize() {
    if (state == SeagullState::NEUTRALIZED) return;
    state = SeagullState::NEUTRALIZED;
    SetTrigger("burn");
    stateTime = 0.f;
    MissionManager::Event(MissionEvent(MissionEventType::NEUTRALIZE_SEAGULL));
    // Knocked out, the bird tumbles.
    if (Rigidbody2D* body = rb.Get()) body->SetFreezeRotation(false);
}

void Seagull::OnCollisionEnter2D(const Collision2D& collision) {
    // One cooldown covers both sound and feathers, so a bird bouncing or scraping along does not
    // set them off at every contact.
    if (collisionCooldownTimer > 0.f) return;
    collisionCooldownTimer = collisionCooldown;
    if (AudioSource* voice = audioSource.Get()) {
        voice->Stop();
        if (const SoundRef* hit = Utils::GetRandom(hitSounds)) voice->PlayOneShot(*hit);
    }
    if (!collision.collider.IsTrigger())
        BirdUtil::SpawnFeathers(featherParticleSystem, transform().Position());
}

void Seagull::SetTrigger(const char* trigger) {
    if (Animator* bird = animator.Get()) bird->SetTrigger(trigger);
}

}  // namespace rotavo
