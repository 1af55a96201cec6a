/*
 * Builds the vacuum model from constants passed to its base constructor.
 */
#include "progress/rotavos/VacuumRotavo.h"

namespace rotavo {

VacuumRotavo::VacuumRotavo() : Rotavo("vacuum", "VACUUM ROTAVO", 1000, 0) {}

}  // namespace rotavo
