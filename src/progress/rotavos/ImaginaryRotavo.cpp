/*
 * Builds the blue falcon model from constants passed to its base.
 */
#include "progress/rotavos/ImaginaryRotavo.h"

namespace rotavo {

ImaginaryRotavo::ImaginaryRotavo() : Rotavo("imaginary", "BLUE FALCON", 300, 0) {}

}  // namespace rotavo
