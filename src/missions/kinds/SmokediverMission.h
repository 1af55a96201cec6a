#pragma once

#include "missions/ConditionalSaveMission.h"

namespace rotavo {

// Save someone in a stage in which a person was burned.
class SmokediverMission : public ConditionalSaveMission {
public:
    static constexpr std::string_view CLASS_NAME = "SmokediverMission";

    SmokediverMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
    void Reflect(platform::Fields& fields) override;

    bool smoked = false;

protected:
    bool& Flag() override { return smoked; }
    bool SetsFlag(const MissionEvent& event) const override;
};

}  // namespace rotavo
