/*
 * Sets up a BasicMission with PERSON_CLEANSED events and a count of three.
 */
#include "missions/kinds/NeedABathMission.h"

namespace rotavo {

NeedABathMission::NeedABathMission()
    : BasicMission("mission.needABath", MissionEventType::PERSON_CLEANSED, 3) {}

}  // namespace rotavo
