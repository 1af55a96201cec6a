/*
 * Counts matching events through the base class's counter and reports progress as a share of the
 * goal.
 */
#include "missions/BasicMission.h"

#include <string>

namespace rotavo {

BasicMission::BasicMission(std::string_view textKey, MissionEventType type, int goal)
    : Mission(textKey, std::to_string(goal)), goal(goal), missionEventType(type) {}

void BasicMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("goal", goal, platform::Range::NON_NEGATIVE);
    fields.Field("progress", progress, platform::Range::NON_NEGATIVE);
    fields.Field("missionEventType", missionEventType);
}

float BasicMission::Progress() const {
    return Ratio(progress, goal);
}

bool BasicMission::OnMissionEvent(const MissionEvent& event) {
    // The type is tested first, so other events leave the counter alone; a matching one always
    // reports a change.
    return event.Type() == missionEventType && CountTowards(progress, goal);
}

bool BasicMission::IncrementProgress() {
    CountTowards(progress, goal);
    // CountTowards always returns true, so completion has to be read from the field.
    return Completed;
}

}  // namespace rotavo
