/*
 * Builds the red camouflage model, with no state of its own.
 */
#include "progress/rotavos/RedCamoMilitaryRotavo.h"

namespace rotavo {

RedCamoMilitaryRotavo::RedCamoMilitaryRotavo()
    : Rotavo("redcamomilitary", "AK-84 RED CAMO", 1500, 5) {}

}  // namespace rotavo
