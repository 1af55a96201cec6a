/*
 * Configures ConditionalSaveMission so that saves count while grabbedWhileSubmerged is set, and
 * defines which event sets it.
 */
#include "missions/kinds/SavePersonFromWaterMission.h"

namespace rotavo {

SavePersonFromWaterMission::SavePersonFromWaterMission()
    : ConditionalSaveMission("mission.savePersonFromWater", /*countsWhileFlagSet=*/true) {}

void SavePersonFromWaterMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count, platform::Range::NON_NEGATIVE);
    fields.Field("grabbedWhileSubmerged", grabbedWhileSubmerged);
    fields.Field("progress", progress, platform::Range::NON_NEGATIVE);
}

bool SavePersonFromWaterMission::SetsFlag(const MissionEvent& event) const {
    // Both tests must hold: a grab without the SUBMERGED mark does not set the flag.
    return event.Type() == MissionEventType::PERSON_GRAB && event.IsSet(MissionEvent::SUBMERGED);
}

}  // namespace rotavo
