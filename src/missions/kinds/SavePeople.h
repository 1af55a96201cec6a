#pragma once

#include "missions/Mission.h"

namespace rotavo {

// Save three people, over as many stages and runs as it takes.
class SavePeople : public Mission {
public:
    static constexpr std::string_view CLASS_NAME = "SavePeople";
    static constexpr int GOAL = 3;

    SavePeople();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;
    float Progress() const override;
    bool OnMissionEvent(const MissionEvent& event) override;

    int people = GOAL;
    int saved = 0;
};

}  // namespace rotavo
