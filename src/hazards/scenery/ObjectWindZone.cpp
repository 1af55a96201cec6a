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
    Vector2 wind = transform().TransformDirection(windForce);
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
