/*
 * Pushes bodies that stay in the trigger along the zone's wind, at each physics callback.
 * OnTriggerStay2D finds the body to push, and PushAt works out the force from the body's position,
 * falling off with the distance to the zone's centre.
 */
#include "hazards/scenery/ObjectWindZone.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void ObjectWindZone::Reflect(Fields& fields) {
    fields.Field("windForce", windForce);
}

Vector2 ObjectWindZone::PushAt(Vector2 position) const {
    float distance =
        std::max(MIN_DISTANCE, Vector2::Distance(transform().Position().XY(), position));
    // The zone's own axes, mirror included: a flipped module blows the other way. Its scale
    // only turns the wind, the strength stays.
    Vector2 axis = transform().TransformVector(windForce);
    // A zone scaled by 3 turns a wind of (2, 0) into (6, 0); multiplying by 2 / 6 brings it back
    // to (2, 0). A zero wind stays zero instead of dividing by zero.
    float length = axis.Length();
    Vector2 wind = length > 0.f ? axis * (windForce.Length() / length) : Vector2{};
    // Wind of strength 2 at distance 3 with a step of 0.02 gives 2 x 15 / 3 x 0.02 = 0.2.
    return wind * (FORCE_SCALE / distance * Time::FixedDeltaTime());
}

void ObjectWindZone::Push(Rigidbody2D& body) const {
    body.AddForce(PushAt(body.transform().Position().XY()));
}

void ObjectWindZone::OnTriggerStay2D(Collider2D& other) {
    GameObject& object = other.gameObject();
    if (object.CompareTag(Constants::TAG_PLAYER)) {
        if (PlayerLogic* helicopter = object.GetComponentInParent<PlayerLogic>())
            if (Rigidbody2D* body = helicopter->RigidBody()) Push(*body);
    }
    if (Rigidbody2D* body = object.GetComponent<Rigidbody2D>()) Push(*body);
}

}  // namespace rotavo
