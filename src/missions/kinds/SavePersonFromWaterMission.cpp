#include "missions/kinds/SavePersonFromWaterMission.h"

namespace rotavo {

SavePersonFromWaterMission::SavePersonFromWaterMission()
    : ConditionalSaveMission("mission.savePersonFromWater", true) {}

void SavePersonFromWaterMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count);
    fields.Field("grabbedWhileSubmerged", grabbedWhileSubmerged);
    fields.Field("progress", progress);
}

bool SavePersonFromWaterMission::SetsFlag(const MissionEvent& event) const {
    return event.Type() == MissionEventType::PERSON_GRAB && event.IsSet(MissionEvent::SUBMERGED);
}

}  // namespace rotavo
