#include "missions/kinds/SomersaultMission.h"

namespace rotavo {

SomersaultMission::SomersaultMission() : Mission("mission.somersault", "") {}

void SomersaultMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("count", count);
    fields.Field("grabbedWhileSubmerged", grabbedWhileSubmerged);
    fields.Field("progress", progress);
}

float SomersaultMission::Progress() const {
    return Ratio(progress, count);
}

bool SomersaultMission::OnMissionEvent(const MissionEvent& event) {
    return event.Type() == MissionEventType::SOMERSAULT && CountTowards(progress, count);
}

}  // namespace rotavo
