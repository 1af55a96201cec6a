#include "rescue/HumanRunning.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"
#include "rescue/Human.h"

namespace rotavo {

using namespace platform;

void HumanRunning::Reflect(Fields& fields) {
    fields.Field("constantSpeed", constantSpeed, Range::NON_NEGATIVE);
    fields.Field("direction", direction);
}

void HumanRunning::Start() {
    body = GetComponent<Rigidbody2D>();
    if (Transform* point = transform().Find(WALL_CHECK)) wallCheck = point;
    if (!body || !wallCheck)
        Logger::Warning("HumanRunning on \"" + gameObject().Name() +
                        "\" needs a Rigidbody2D and a child \"WallCheck\"");
}

void HumanRunning::FixedUpdate() {
    Rigidbody2D* rigidbody = body.Get();
    if (!rigidbody) return;
    // Held on the ladder or sitting on the raft, a runner's legs no longer carry it.
    if (const Human* person = GetComponent<Human>();
        person &&
        (person->state == Human::HumanState::GRAB || person->state == Human::HumanState::SAVED))
        return;
    Run(*rigidbody);
    if (WallAhead()) TurnBack(*rigidbody);
    FaceDirection();
}

void HumanRunning::Run(Rigidbody2D& rigidbody) {
    const Vector2 push = direction * constantSpeed;
    rigidbody.AddForce(push);
    // The heading is taken with this step's push in it: a runner standing still has no heading
    // of its own, and the push alone is no match for the grip of its feet.
    const Vector2 heading =
        (rigidbody.Velocity() + push * (Time::DeltaTime() / rigidbody.Mass())).Normalized();
    rigidbody.SetVelocity(heading * constantSpeed);
    // Knocked round (dropped from the ladder, thrown by a blast), it runs on the way it was sent
    // and looks for walls that way.
    if (heading.x * direction.x < 0.f) direction = -direction;
}

bool HumanRunning::WallAhead() const {
    const Transform* point = wallCheck.Get();
    if (!point) return false;
    // Whichever way the figure faces, the wall that matters is the one ahead.
    const Vector2 from = transform().Position().XY();
    Vector2 reach = point->Position().XY() - from;
    if (reach.x * direction.x < 0.f) reach.x = -reach.x;
    return static_cast<bool>(
        Physics2D::Linecast(from, from + reach, Layers::GetMask({Constants::WALL})));
}

void HumanRunning::TurnBack(Rigidbody2D& rigidbody) {
    direction = -direction;
    // The push alone never turns a runner round: the speed is topped up along the old heading
    // each step. Turn the heading too.
    const Vector2 heading = rigidbody.Velocity();
    rigidbody.SetVelocity({-heading.x, heading.y});
}

void HumanRunning::FaceDirection() {
    // A runner looks where it runs, not at the helicopter as the others do.
    if (direction.x == 0.f) return;
    Vector3 scale = transform().LocalScale();
    const float facing = std::copysign(scale.x, direction.x);
    if (scale.x == facing) return;
    scale.x = facing;
    transform().SetLocalScale(scale);
}

}  // namespace rotavo
