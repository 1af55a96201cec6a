/*
 * Builds the balloon model from fixed base values and clears EMPVulnerable.
 */
#include "progress/rotavos/BalloonRotavo.h"

namespace rotavo {

BalloonRotavo::BalloonRotavo() : Rotavo("balloon", "HOT AIR BALLOON", 2000, 5) {
    EMPVulnerable = false;
}

}  // namespace rotavo
