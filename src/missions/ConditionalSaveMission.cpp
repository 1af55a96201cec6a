/*
 * Sorts events into those that clear the flag, those that set it and the saves that test it; the
 * subclass supplies the flag and decides which event sets it.
 */
#include "missions/ConditionalSaveMission.h"

namespace rotavo {

ConditionalSaveMission::ConditionalSaveMission(std::string_view textKey, bool countsWhileFlagSet)
    : Mission(textKey, ""), countsWhileFlagSet(countsWhileFlagSet) {}

float ConditionalSaveMission::Progress() const {
    return Ratio(progress, count);
}

bool ConditionalSaveMission::OnMissionEvent(const MissionEvent& event) {
    switch (event.Type()) {
        case MissionEventType::START_LEVEL:
        case MissionEventType::PLAYER_DEATH:
            Flag() = false;
            return false;
        case MissionEventType::PERSON_SAVE:
            // With countsWhileFlagSet false the test turns round: saves count until the flag is
            // set, then stop.
            return Flag() == countsWhileFlagSet && CountTowards(progress, count);
        default:
            if (SetsFlag(event)) Flag() = true;
            return false;
    }
}

}  // namespace rotavo
