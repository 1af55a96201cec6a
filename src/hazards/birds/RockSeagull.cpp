/*
 * Drives a bird through sleep, flight and knock-out from the physics step. Start records the perch
 * and the body's mass, Sleep waits for the helicopter, and Attack then pushes towards random
 * points that PickTarget lays out around the perch. Burned ends the pushing, since FixedUpdate
 * does nothing more in that state.
 */
#include "hazards/birds/RockSeagull.h"

#include "hazards/birds/BirdUtil.h"
#include "missions/MissionManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void RockSeagull::Reflect(Fields& fields) {
    fields.Field("moveForce", moveForce, Range::NON_NEGATIVE);
    fields.Field("featherParticleSystem", featherParticleSystem);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void RockSeagull::Start() {
    rigidBody = GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rigidBody.Get()) mass = body->Mass();
    player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    animator = GetComponent<Animator>();
    startPosition = transform().Position();
    PickTarget();
}

// Points are measured from the perch and not from the bird, so the flight cannot wander off. A
// perch at (3, 2) gives x from 2 to 4 and y from 7 to 15, in whole steps of height.
void RockSeagull::PickTarget() {
    Random& random = Random::Shared();
    const float across = random.Range(-TARGET_HALF_WIDTH, TARGET_HALF_WIDTH);
    const auto up = static_cast<float>(random.RangeInclusive(TARGET_MIN_HEIGHT, TARGET_MAX_HEIGHT));
    target = startPosition + Vector3{across, up, 0.f};
}

void RockSeagull::FixedUpdate() {
    if (!player) player = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    // Sleep uses player without a check of its own, so this test has to come first.
    if (!player || state == SeagullState::NEUTRALIZED) return;
    if (state == SeagullState::SLEEP)
        Sleep();
    else if (state == SeagullState::ATTACK)
        Attack();
}

void RockSeagull::Sleep() {
    const Vector2 helicopter = player->transform().Position().XY();
    if (Vector2::Distance(helicopter, transform().Position().XY()) >= TAKE_OFF_DISTANCE) return;
    SetTrigger("fly");
    state = SeagullState::ATTACK;
}

void RockSeagull::Attack() {
    Rigidbody2D* body = rigidBody.Get();
    if (!body) return;
    const Vector2 toTarget = target.XY() - transform().Position().XY();
    // A new point once this one is reached; this step still heads for the old one.
    if (toTarget.Length() < TARGET_REACHED) PickTarget();
    // The push grows with the bird's weight, so heavy birds can climb too: mass 2 under gravity
    // 9.81 with a moveForce of 10 gives 19.62 + 10 = 29.62.
    const float weight = mass * Physics2D::Gravity().Length();
    body->AddForce(toTarget.Normalized() * (moveForce + weight), ForceMode2D::Force);
}

void RockSeagull::Burned() {
    // A second explosion must not count for the missions again.
    if (state == SeagullState::NEUTRALIZED) return;
    state = SeagullState::NEUTRALIZED;
    SetTrigger("burn");
    MissionManager::Event(MissionEvent(MissionEventType::NEUTRALIZE_SEAGULL));
}

void RockSeagull::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.collider.IsTrigger())
        BirdUtil::SpawnFeathers(featherParticleSystem, transform().Position());
}

void RockSeagull::SetTrigger(const char* trigger) {
    if (Animator* bird = animator.Get()) bird->SetTrigger(trigger);
}

}  // namespace rotavo
