#pragma once

#include "missions/Mission.h"

namespace rotavo {

// Loop the helicopter once.
class SomersaultMission : public Mission {
public:
    static constexpr std::string_view CLASS_NAME = "SomersaultMission";

    SomersaultMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;
    float Progress() const override;
    bool OnMissionEvent(const MissionEvent& event) override;

    int count = 1;
    // Saved with the mission; nothing reads it.
    bool grabbedWhileSubmerged = false;
    int progress = 0;
};

}  // namespace rotavo
