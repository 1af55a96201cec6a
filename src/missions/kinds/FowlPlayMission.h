#pragma once

#include "missions/OneShotMission.h"

namespace rotavo {

// Come through a seagull attack.
class FowlPlayMission : public OneShotMission {
public:
    static constexpr std::string_view CLASS_NAME = "FowlPlayMission";

    FowlPlayMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
