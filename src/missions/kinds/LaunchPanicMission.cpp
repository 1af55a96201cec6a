/*
 * Makes SURVIVE_MISSILE_HIT the single event that completes this mission.
 */
#include "missions/kinds/LaunchPanicMission.h"

namespace rotavo {

LaunchPanicMission::LaunchPanicMission()
    : OneShotMission("mission.launchPanic", MissionEventType::SURVIVE_MISSILE_HIT) {}

}  // namespace rotavo
