/*
 * Declares a counting mission that keeps its goal and tally as reflected fields.
 */
#pragma once

#include "missions/Mission.h"

namespace rotavo {

// Fly through a hard route.
class HardRouteMission : public Mission {
public:
    static constexpr std::string_view CLASS_NAME = "HardRouteMission";

    HardRouteMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;
    float Progress() const override;
    bool OnMissionEvent(const MissionEvent& event) override;

    // One traversal is enough by default; Reflect exposes the goal, so it can differ.
    int count = 1;
    int progress = 0;
};

}  // namespace rotavo
