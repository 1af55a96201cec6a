/*
 * Adds speed times frame time each update, so the turn rate does not depend on the frame rate.
 */
#include "app/sample/SampleSpinner.h"

#include "platform/engine/Time.h"

namespace rotavo {

using namespace platform;

void SampleSpinner::Reflect(Fields& fields) {
    fields.Field("degreesPerSecond", degreesPerSecond);
}

void SampleSpinner::Update() {
    transform().SetLocalRotation(transform().LocalRotation() +
                                 degreesPerSecond * Time::DeltaTime());
}

}  // namespace rotavo
