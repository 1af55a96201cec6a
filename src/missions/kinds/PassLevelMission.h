#pragma once

#include "missions/Mission.h"

namespace rotavo {

// Clear the third stage of a run.
class PassLevelMission : public Mission {
public:
    static constexpr std::string_view CLASS_NAME = "PassLevelMission";
    static constexpr int GOAL = 3;

    PassLevelMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;
    // Read from the current stage number: 0 on stage 1, 33 on stage 2, 67 on stage 3.
    float Progress() const override;
    // Every cleared stage changes it; the one numbered `passLevel` or later completes it.
    bool OnMissionEvent(const MissionEvent& event) override;

    int passLevel = GOAL;
};

}  // namespace rotavo
