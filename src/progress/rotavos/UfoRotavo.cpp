/*
 * Builds the saucer model from constants passed to its base constructor.
 */
#include "progress/rotavos/UfoRotavo.h"

namespace rotavo {

UfoRotavo::UfoRotavo() : Rotavo("ufo", "WILY UFO", 1000, 0) {}

}  // namespace rotavo
