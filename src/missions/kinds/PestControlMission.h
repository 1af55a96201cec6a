#pragma once

#include "missions/BasicMission.h"

namespace rotavo {

// Put three seagulls out of action.
class PestControlMission : public BasicMission {
public:
    static constexpr std::string_view CLASS_NAME = "PestControlMission";

    PestControlMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
