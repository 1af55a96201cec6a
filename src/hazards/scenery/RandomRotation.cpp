/*
 * Turns the object once, at its start, by a random angle between the two fields.
 */
#include "hazards/scenery/RandomRotation.h"

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace rotavo {

using namespace platform;

void RandomRotation::Reflect(Fields& fields) {
    fields.Field("startAngle", startAngle);
    fields.Field("endAngle", endAngle);
}

void RandomRotation::Start() {
    float turn = Random::Shared().Range(startAngle, endAngle);
    // Added to the rotation it was placed with: 30 and a draw of 90 give 120.
    transform().SetLocalRotation(transform().LocalRotation() + turn);
}

}  // namespace rotavo
