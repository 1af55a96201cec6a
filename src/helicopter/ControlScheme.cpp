/*
 * Adds up the masses of the bodies found under the PlayerLogic object, afresh at each call, and
 * gives 0 when playerLogic points at nothing.
 */
#include "helicopter/ControlScheme.h"

#include "helicopter/PlayerLogic.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

float ControlScheme::HelicopterMass() const {
    const PlayerLogic* helicopter = playerLogic.Get();
    if (!helicopter) return 0.f;
    float mass = 0.f;
    for (const Rigidbody2D* body : helicopter->gameObject().GetComponentsInChildren<Rigidbody2D>())
        mass += body->Mass();
    return mass;
}

}  // namespace rotavo
