/*
 * Sets up a BasicMission with DESTROY_MISSILE_CANNON events and a count of one.
 */
#include "missions/kinds/MissileManiacMission.h"

namespace rotavo {

MissileManiacMission::MissileManiacMission()
    : BasicMission("mission.missileManiac", MissionEventType::DESTROY_MISSILE_CANNON, 1) {}

}  // namespace rotavo
