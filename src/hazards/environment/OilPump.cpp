/*
 * Turns off collision between the crank's box and the hull's polygon once at start, so that the
 * two can overlap while moving. If either object or either shape is missing, nothing is changed.
 */
#include "hazards/environment/OilPump.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace rotavo {

using namespace platform;

void OilPump::Reflect(Fields& fields) {
    fields.Field("crank", crank);
    fields.Field("hull", hull);
}

void OilPump::Start() {
    GameObject* arm = crank.Get();
    GameObject* body = hull.Get();
    BoxCollider2D* armShape = arm ? arm->GetComponent<BoxCollider2D>() : nullptr;
    PolygonCollider2D* bodyShape = body ? body->GetComponent<PolygonCollider2D>() : nullptr;
    if (armShape && bodyShape) Physics2D::IgnoreCollision(*armShape, *bodyShape);
}

}  // namespace rotavo
