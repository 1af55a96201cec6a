/*
 * Makes DESTROY_SAWBLADE the single event that completes this mission.
 */
#include "missions/kinds/LumberjackMission.h"

namespace rotavo {

LumberjackMission::LumberjackMission()
    : OneShotMission("mission.lumberjack", MissionEventType::DESTROY_SAWBLADE) {}

}  // namespace rotavo
