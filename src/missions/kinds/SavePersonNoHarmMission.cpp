#include "missions/kinds/SavePersonNoHarmMission.h"

namespace rotavo {

SavePersonNoHarmMission::SavePersonNoHarmMission()
    : ConditionalSaveMission("mission.savePersonNoHarm", false) {}

void SavePersonNoHarmMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count);
    fields.Field("damaged", damaged);
    fields.Field("progress", progress);
}

bool SavePersonNoHarmMission::SetsFlag(const MissionEvent& event) const {
    return event.Type() == MissionEventType::PERSON_DAMAGE;
}

}  // namespace rotavo
