/*
 * Completes the mission on an event of the trigger type and returns true; any other event returns
 * false and changes nothing.
 */
#include "missions/OneShotMission.h"

namespace rotavo {

OneShotMission::OneShotMission(std::string_view textKey, MissionEventType trigger)
    : Mission(textKey, ""), trigger(trigger) {}

bool OneShotMission::OnMissionEvent(const MissionEvent& event) {
    if (event.Type() != trigger) return false;
    Completed = true;
    return true;
}

}  // namespace rotavo
