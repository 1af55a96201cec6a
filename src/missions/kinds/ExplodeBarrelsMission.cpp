/*
 * Sets up a BasicMission with BARREL_EXPLODE events and a count of three.
 */
#include "missions/kinds/ExplodeBarrelsMission.h"

namespace rotavo {

ExplodeBarrelsMission::ExplodeBarrelsMission()
    : BasicMission("mission.explodeBarrels", MissionEventType::BARREL_EXPLODE, 3) {}

}  // namespace rotavo
