/*
 * Configures ConditionalSaveMission so that saves count while smoked is set, which a PERSON_BURN
 * event brings about.
 */
#include "missions/kinds/SmokediverMission.h"

namespace rotavo {

SmokediverMission::SmokediverMission()
    : ConditionalSaveMission("mission.smokeDiver", /*countsWhileFlagSet=*/true) {}

void SmokediverMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count, platform::Range::NON_NEGATIVE);
    fields.Field("smoked", smoked);
    fields.Field("progress", progress, platform::Range::NON_NEGATIVE);
}

bool SmokediverMission::SetsFlag(const MissionEvent& event) const {
    // Only the type is checked, so the person saved need not be the one burned.
    return event.Type() == MissionEventType::PERSON_BURN;
}

}  // namespace rotavo
