/*
 * Makes SEAGULL_ATTACK_SURVIVED the single event that completes this mission.
 */
#include "missions/kinds/FowlPlayMission.h"

namespace rotavo {

FowlPlayMission::FowlPlayMission()
    : OneShotMission("mission.fowlplay", MissionEventType::SEAGULL_ATTACK_SURVIVED) {}

}  // namespace rotavo
