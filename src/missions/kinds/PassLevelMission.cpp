/*
 * Judges the mission by the current stage number instead of a tally of its own, so only the goal
 * is reflected.
 */
#include "missions/kinds/PassLevelMission.h"

#include <algorithm>
#include <string>

#include "level/LevelConfig.h"

namespace rotavo {

PassLevelMission::PassLevelMission() : Mission("mission.passLevel", std::to_string(GOAL)) {}

void PassLevelMission::Reflect(platform::Fields& fields) {
    Mission::Reflect(fields);
    fields.Field("passLevel", passLevel, platform::Range::NON_NEGATIVE);
}

float PassLevelMission::Progress() const {
    // The cap matters once the stage number runs past the goal: stage 5 with a goal of 3 passes 4
    // and 3.
    return std::min(Ratio(LevelConfig::levelNumber - 1, passLevel), 1.f);
}

bool PassLevelMission::OnMissionEvent(const MissionEvent& event) {
    if (event.Type() != MissionEventType::PASS_LEVEL) return false;
    // Sent while the finished stage's number is still current.
    if (LevelConfig::levelNumber >= passLevel) Completed = true;
    return true;
}

}  // namespace rotavo
