#pragma once

#include "missions/OneShotMission.h"

namespace rotavo {

// Take a missile hit and fly on.
class LaunchPanicMission : public OneShotMission {
public:
    static constexpr std::string_view CLASS_NAME = "LaunchPanicMission";

    LaunchPanicMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
