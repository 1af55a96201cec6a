/*
 * Feeds a stats bar with the mass of the helicopter's rigid body, or 0 without one.
 */
#include "frontend/hangar/MassStatsBar.h"

#include "helicopter/PlayerLogic.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

float MassStatsBar::Value(const PlayerLogic& helicopter) const {
    const platform::Rigidbody2D* body = helicopter.RigidBody();
    return body ? body->Mass() : 0.f;
}

}  // namespace rotavo
