/*
 * Counts SOMERSAULT events in progress against count, and derives the reported progress from the
 * same pair.
 */
#include "missions/kinds/SomersaultMission.h"

namespace rotavo {

SomersaultMission::SomersaultMission() : Mission("mission.somersault", "") {}

void SomersaultMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count, platform::Range::NON_NEGATIVE);
    fields.Field("grabbedWhileSubmerged", grabbedWhileSubmerged);
    fields.Field("progress", progress, platform::Range::NON_NEGATIVE);
}

float SomersaultMission::Progress() const {
    return Ratio(progress, count);
}

bool SomersaultMission::OnMissionEvent(const MissionEvent& event) {
    // With the default count of 1 a single somersault meets the goal; other event types return
    // false before any counting.
    return event.Type() == MissionEventType::SOMERSAULT && CountTowards(progress, count);
}

}  // namespace rotavo
