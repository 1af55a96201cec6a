/*
 * Counts PERSON_SAVE events in saved against people, and reflects both so that the tally can carry
 * over.
 */
#include "missions/kinds/SavePeople.h"

#include <string>

namespace rotavo {

SavePeople::SavePeople() : Mission("mission.savePeople", std::to_string(GOAL)) {}

void SavePeople::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("people", people, platform::Range::NON_NEGATIVE);
    fields.Field("saved", saved, platform::Range::NON_NEGATIVE);
}

float SavePeople::Progress() const {
    return Ratio(saved, people);
}

bool SavePeople::OnMissionEvent(const MissionEvent& event) {
    // An event of another type returns false here without touching saved.
    return event.Type() == MissionEventType::PERSON_SAVE && CountTowards(saved, people);
}

}  // namespace rotavo
