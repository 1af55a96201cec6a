/*
 * Builds the rescue model purely from values given to its base.
 */
#include "progress/rotavos/BasicRotavo.h"

namespace rotavo {

BasicRotavo::BasicRotavo() : Rotavo("basic", "RESCUE", 300, 0) {}

}  // namespace rotavo
