/*
 * Configures ConditionalSaveMission the opposite way to a required flag: saves count only while
 * damaged is unset.
 */
#include "missions/kinds/SavePersonNoHarmMission.h"

namespace rotavo {

SavePersonNoHarmMission::SavePersonNoHarmMission()
    : ConditionalSaveMission("mission.savePersonNoHarm", /*countsWhileFlagSet=*/false) {}

void SavePersonNoHarmMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count, platform::Range::NON_NEGATIVE);
    fields.Field("damaged", damaged);
    fields.Field("progress", progress, platform::Range::NON_NEGATIVE);
}

bool SavePersonNoHarmMission::SetsFlag(const MissionEvent& event) const {
    // One PERSON_DAMAGE event is enough, whoever was hurt and whatever else it carries.
    return event.Type() == MissionEventType::PERSON_DAMAGE;
}

}  // namespace rotavo
