/*
 * Counts TRAVERSE_HARD_ROUTE events in progress against count, and reflects both beside the base
 * mission's fields.
 */
#include "missions/kinds/HardRouteMission.h"

namespace rotavo {

HardRouteMission::HardRouteMission() : Mission("mission.hardRoute", "") {}

void HardRouteMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count, platform::Range::NON_NEGATIVE);
    fields.Field("progress", progress, platform::Range::NON_NEGATIVE);
}

float HardRouteMission::Progress() const {
    return Ratio(progress, count);
}

bool HardRouteMission::OnMissionEvent(const MissionEvent& event) {
    // Short-circuiting leaves progress untouched for every other event type.
    return event.Type() == MissionEventType::TRAVERSE_HARD_ROUTE && CountTowards(progress, count);
}

}  // namespace rotavo
