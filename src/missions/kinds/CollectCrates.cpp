/*
 * Counts COLLECT_CRATE events in crates until cratesGoal is met, and reports progress from the
 * same two reflected fields.
 */
#include "missions/kinds/CollectCrates.h"

#include <string>

namespace rotavo {

CollectCrates::CollectCrates() : Mission("mission.collectCrates", std::to_string(GOAL)) {}

void CollectCrates::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("crates", crates, platform::Range::NON_NEGATIVE);
    fields.Field("cratesGoal", cratesGoal, platform::Range::NON_NEGATIVE);
}

float CollectCrates::Progress() const {
    return Ratio(crates, cratesGoal);
}

bool CollectCrates::OnMissionEvent(const MissionEvent& event) {
    // The type test comes first, so other events never reach CountTowards.
    return event.Type() == MissionEventType::COLLECT_CRATE && CountTowards(crates, cratesGoal);
}

}  // namespace rotavo
