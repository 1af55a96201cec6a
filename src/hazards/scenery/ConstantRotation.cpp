/*
 * Adds rotationSpeed times the frame time to the local angle, so the default 50 gives a full turn
 * in 7.2 seconds.
 */
#include "hazards/scenery/ConstantRotation.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace rotavo {

using namespace platform;

void ConstantRotation::Reflect(Fields& fields) {
    fields.Field("rotationSpeed", rotationSpeed);
}

void ConstantRotation::Update() {
    transform().SetLocalRotation(transform().LocalRotation() + rotationSpeed * Time::DeltaTime());
}

}  // namespace rotavo
