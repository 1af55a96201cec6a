/*
 * Builds the full-time saucer from constants; its constructor body is empty.
 */
#include "progress/rotavos/FullUfoRotavo.h"

namespace rotavo {

FullUfoRotavo::FullUfoRotavo() : Rotavo("fullufo", "FULL-TIME UFO", 1000, 0) {}

}  // namespace rotavo
