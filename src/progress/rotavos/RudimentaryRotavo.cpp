/*
 * Builds the prehistoric model and clears EMPVulnerable after the base constructor.
 */
#include "progress/rotavos/RudimentaryRotavo.h"

namespace rotavo {

RudimentaryRotavo::RudimentaryRotavo() : Rotavo("rudimentary", "PREHISTORIC", 1000, 5) {
    EMPVulnerable = false;
}

}  // namespace rotavo
