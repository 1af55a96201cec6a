/*
 * Sets up a BasicMission with NEUTRALIZE_SEAGULL events and a count of three.
 */
#include "missions/kinds/PestControlMission.h"

namespace rotavo {

PestControlMission::PestControlMission()
    : BasicMission("mission.pestControl", MissionEventType::NEUTRALIZE_SEAGULL, 3) {}

}  // namespace rotavo
