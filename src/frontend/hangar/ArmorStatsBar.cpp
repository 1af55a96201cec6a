/*
 * Picks the number for the armour bar: `visualDamageVelocity` when above zero, otherwise
 * `chopperDamageVelocity`.
 */
#include "frontend/hangar/ArmorStatsBar.h"

#include "helicopter/PlayerLogic.h"

namespace rotavo {

float ArmorStatsBar::Value(const PlayerLogic& helicopter) const {
    return helicopter.visualDamageVelocity > 0.f ? helicopter.visualDamageVelocity
                                                 : helicopter.chopperDamageVelocity;
}

}  // namespace rotavo
