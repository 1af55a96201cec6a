/*
 * Builds the sled model from constants; no seasonal check happens here.
 */
#include "progress/rotavos/SantaSledRotavo.h"

namespace rotavo {

SantaSledRotavo::SantaSledRotavo() : Rotavo("santasled", "SANTA'S SLED", 1000, 5) {}

}  // namespace rotavo
