#pragma once

#include "missions/Mission.h"

namespace rotavo {

// A mission that counts events of one type up to a goal.
class BasicMission : public Mission {
public:
    void Reflect(platform::Fields& fields) override;
    float Progress() const override;
    bool OnMissionEvent(const MissionEvent& event) override;
    // Counts one without looking at an event; true when the mission is now complete.
    bool IncrementProgress();

    int goal = 0;
    int progress = 0;
    MissionEventType missionEventType = MissionEventType::BARREL_EXPLODE;

protected:
    // The text's value is the goal.
    BasicMission(std::string_view textKey, MissionEventType type, int goal);
};

}  // namespace rotavo
