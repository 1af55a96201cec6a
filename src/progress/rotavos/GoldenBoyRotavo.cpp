/*
 * Builds the golden model and switches on its CoinDoubler flag.
 */
#include "progress/rotavos/GoldenBoyRotavo.h"

namespace rotavo {

GoldenBoyRotavo::GoldenBoyRotavo() : Rotavo("goldenboy", "GOLDEN BOY", 10000, 5) {
    CoinDoubler = true;
}

}  // namespace rotavo
