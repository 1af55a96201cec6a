/*
 * Turns the object each frame to match the velocity of its body.
 */
#include "hazards/Grenade.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void Grenade::Update() {
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    if (!body) return;
    Vector2 heading = body->Velocity().Normalized();
    // Flying right gives 0 - 180 = -180 degrees, which brings the local left to the front.
    transform().SetRotation(std::atan2(heading.y, heading.x) * RAD2DEG - 180.f);
}

}  // namespace rotavo
