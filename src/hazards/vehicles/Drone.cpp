/*
 * A force chosen at start and at each turn is applied every physics step; Patrol picks a new one
 * once the drone has passed a limit, and LimitSpeed then caps the velocity. Collisions count down
 * health and an explosion skips the count, but both end in SetDead, which silences the drone and
 * starts the delayed Explode sequence. The DEAD state also ends the lift, so the fall begins
 * before the bang.
 */
#include "hazards/vehicles/Drone.h"

#include "hazards/environment/EmpCannon.h"
#include "hazards/scenery/RaycastWindParticles.h"
#include "hazards/vehicles/VehicleWreck.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"

namespace rotavo {

using namespace platform;

void Drone::Reflect(Fields& fields) {
    fields.Field("vertical", vertical);
    fields.Field("health", health);
    fields.Field("explosion", explosion);
    fields.Field("smoke", smoke);
    fields.Field("maxPosition", maxPosition);
    fields.Field("minPosition", minPosition);
    fields.Field("maxSpeed", maxSpeed, Range::NON_NEGATIVE);
    fields.Field("hoverUpdateTime", hoverUpdateTime, Range::SECONDS);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void Drone::Start() {
    rb = GetComponent<Rigidbody2D>();
    anim = GetComponent<Animator>();
    originalPosition = transform().Position().XY();
    UpdateHoverForce(true);
    transform().SetRotation(0.f);
}

void Drone::UpdateHoverForce(bool upOrLeft) {
    // Start relies on hoverUpdateTime being at least 1 (it begins at 2); with less, its call would
    // leave the force at zero.
    if (hoverUpdateTime < MIN_HOVER_UPDATE_TIME) return;
    float mass = 0.f;
    // Child bodies count too, since the single force on the drone's own body has to carry them as
    // well.
    for (const Rigidbody2D* body : gameObject().GetComponentsInChildren<Rigidbody2D>())
        mass += body->Mass();
    // Gravity points down, so the minus sign gives lift. With 2 kg and gravity (0, -10) that is 20
    // N up: 22 N to rise, 18 N to sink, or (30, 20) and (-30, 20) for a sideways drone.
    hoverForce = -mass * Physics2D::Gravity();
    if (vertical)
        hoverForce = hoverForce * (upOrLeft ? RISE_FACTOR : SINK_FACTOR);
    else
        hoverForce.x += upOrLeft ? SIDEWAYS_PUSH : -SIDEWAYS_PUSH;
    hoverUpdateTime = 0.f;
}

void Drone::FixedUpdate() {
    Rigidbody2D* body = rb.Get();
    if (state == DroneState::DEAD || !body) return;
    hoverUpdateTime += Time::FixedDeltaTime();
    body->AddForce(hoverForce);
    Patrol();
    LimitSpeed();
}

void Drone::Patrol() {
    Vector2 position = transform().Position().XY();
    float current = vertical ? position.y : position.x;
    float origin = vertical ? originalPosition.y : originalPosition.x;
    float upper = vertical ? maxPosition.y : maxPosition.x;
    float lower = vertical ? minPosition.y : minPosition.x;
    // Starting at 5 with offsets 1 and -1, it turns down above 6 and up below 4; in between the
    // last force stays in effect.
    if (current > origin + upper)
        UpdateHoverForce(false);
    else if (current < origin + lower)
        UpdateHoverForce(true);
}

void Drone::LimitSpeed() {
    Rigidbody2D& body = *rb.Get();
    Vector2 velocity = body.Velocity();
    float speed = velocity.Length();
    // Scaling both components keeps the direction: (3, 4) at a limit of 1 becomes (0.6, 0.8). A
    // speed above a non-negative limit is above zero, so the division holds.
    if (speed > maxSpeed) body.SetVelocity(velocity * (maxSpeed / speed));
}

void Drone::OnCollisionEnter2D(const Collision2D& collision) {
    if (state == DroneState::DEAD || collision.collider.IsTrigger()) return;
    if (--health <= 0) SetDead();
}

void Drone::SetDead() {
    // A knock and an explosion can both lead here; the check keeps Explode from starting twice.
    if (state == DroneState::DEAD) return;
    state = DroneState::DEAD;
    // The field and the rotor hum stop at once, before the bang: a wreck falling for a while
    // must not stall the helicopter on its way down.
    for (EmpCannon* cannon : gameObject().GetComponentsInChildren<EmpCannon>(Inactive::Include))
        cannon->Disabled();
    if (AudioSource* hum = GetComponent<AudioSource>()) hum->Stop();
    StartSequence(Explode(EXPLODE_DELAY));
}

Sequence Drone::Explode(float delay) {
    co_await WaitForSeconds{delay};
    if (Animator* animator = anim.Get()) animator->SetTrigger("dead");
    hoverForce = {};
    for (RaycastWindParticles* wind :
         gameObject().GetComponentsInChildren<RaycastWindParticles>(Inactive::Include))
        wind->emissionRate = 0.f;
    BlowUp(explosion, smoke, transform());
}

}  // namespace rotavo
