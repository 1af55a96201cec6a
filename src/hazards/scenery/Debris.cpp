/*
 * Exposes the two corners of the debris box as fields.
 */
#include "hazards/scenery/Debris.h"

namespace rotavo {

using namespace platform;

void Debris::Reflect(Fields& fields) {
    fields.Field("pointA", pointA);
    fields.Field("pointB", pointB);
}

}  // namespace rotavo
