/*
 * Builds the cargo model by handing fixed values to its base.
 */
#include "progress/rotavos/CargoRotavo.h"

namespace rotavo {

CargoRotavo::CargoRotavo() : Rotavo("cargo", "VH-84 CHINE", 600, 10) {}

}  // namespace rotavo
