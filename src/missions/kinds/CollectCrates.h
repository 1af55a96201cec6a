/*
 * Declares a counting mission whose tally and goal are both reflected fields.
 */
#pragma once

#include "missions/Mission.h"

namespace rotavo {

// Collect three loot crates.
class CollectCrates : public Mission {
public:
    static constexpr std::string_view CLASS_NAME = "CollectCrates";
    // Supplies the number in the mission text as well as the initial cratesGoal.
    static constexpr int GOAL = 3;

    CollectCrates();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;
    float Progress() const override;
    bool OnMissionEvent(const MissionEvent& event) override;

    int crates = 0;
    int cratesGoal = GOAL;
};

}  // namespace rotavo
