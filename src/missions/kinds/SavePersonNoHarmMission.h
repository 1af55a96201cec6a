#pragma once

#include "missions/ConditionalSaveMission.h"

namespace rotavo {

// Save someone in a stage in which nobody has been hurt.
class SavePersonNoHarmMission : public ConditionalSaveMission {
public:
    static constexpr std::string_view CLASS_NAME = "SavePersonNoHarmMission";

    SavePersonNoHarmMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;

    bool damaged = false;

protected:
    bool& Flag() override { return damaged; }
    bool SetsFlag(const MissionEvent& event) const override;
};

}  // namespace rotavo
