/*
 * Builds the classic model from constants passed to the base constructor.
 */
#include "progress/rotavos/OriginalRotavo.h"

namespace rotavo {

OriginalRotavo::OriginalRotavo() : Rotavo("original", "CLASSIC", 300, 5) {}

}  // namespace rotavo
