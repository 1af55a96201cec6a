/*
 * Builds the desert cargo model from its id, title and numbers.
 */
#include "progress/rotavos/CargoDesertRotavo.h"

namespace rotavo {

CargoDesertRotavo::CargoDesertRotavo() : Rotavo("desertcamocargo", "VH-84 DESERT", 1500, 10) {}

}  // namespace rotavo
