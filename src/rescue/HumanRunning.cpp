#include "rescue/HumanRunning.h"

#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"
#include "rescue/Human.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

std::string Text(Vector2 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

}  // namespace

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
    rigidbody->AddForce(direction * constantSpeed);
    rigidbody->SetVelocity(rigidbody->Velocity().Normalized() * constantSpeed);

    if (Transform* point = wallCheck.Get()) {
        // The person turns to face the helicopter, which mirrors the check point with it; the
        // wall that matters is the one ahead.
        const Vector2 from = transform().Position().XY();
        Vector2 reach = point->Position().XY() - from;
        if (reach.x * direction.x < 0.f) reach.x = -reach.x;
        if (Physics2D::Linecast(from, from + reach, Layers::GetMask({Constants::WALL}))) {
            Vector3 scale = transform().LocalScale();
            scale.x = -scale.x;
            transform().SetLocalScale(scale);
            direction = -direction;
            // The push alone never turns a runner round: the speed is topped up along the old
            // heading each step. Turn the heading too.
            const Vector2 heading = rigidbody->Velocity();
            rigidbody->SetVelocity({-heading.x, heading.y});
        }
    }
    Log::Debug("Direction : {}", Text(direction));
    Log::Debug("Velocity : {}", Text(rigidbody->Velocity()));
}

}  // namespace rotavo
