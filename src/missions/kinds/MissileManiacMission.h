#pragma once

#include "missions/BasicMission.h"

namespace rotavo {

// Blow up a missile cannon.
class MissileManiacMission : public BasicMission {
public:
    static constexpr std::string_view CLASS_NAME = "MissileManiacMission";

    MissileManiacMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
