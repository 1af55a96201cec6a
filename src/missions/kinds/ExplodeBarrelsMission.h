#pragma once

#include "missions/BasicMission.h"

namespace rotavo {

// Set off three explosive barrels.
class ExplodeBarrelsMission : public BasicMission {
public:
    static constexpr std::string_view CLASS_NAME = "ExplodeBarrelsMission";

    ExplodeBarrelsMission();
    std::string_view ClassName() const override { return CLASS_NAME; }
};

}  // namespace rotavo
