#pragma once

#include "missions/BasicMission.h"

namespace rotavo {

// Wash three burned people clean in the sea.
class NeedABathMission : public BasicMission {
public:
    static constexpr std::string_view CLASS_NAME = "NeedABathMission";

    NeedABathMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
