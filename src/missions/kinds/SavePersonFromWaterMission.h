#pragma once

#include "missions/ConditionalSaveMission.h"

namespace rotavo {

// Save someone in a stage in which a person was picked up out of the water.
class SavePersonFromWaterMission : public ConditionalSaveMission {
public:
    static constexpr std::string_view CLASS_NAME = "SavePersonFromWaterMission";

    SavePersonFromWaterMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;

    bool grabbedWhileSubmerged = false;

protected:
    bool& Flag() override { return grabbedWhileSubmerged; }
    bool SetsFlag(const MissionEvent& event) const override;
};

}  // namespace rotavo
