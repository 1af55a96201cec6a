/*
 * Builds the military model from constants; its header overrides the rest.
 */
#include "progress/rotavos/MilitaryRotavo.h"

namespace rotavo {

MilitaryRotavo::MilitaryRotavo() : Rotavo("military", "AK-84 APALACHEE", 1000, 5) {}

}  // namespace rotavo
