#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The helicopter that sucks people up with a suction tube.
class VacuumRotavo : public Rotavo {
public:
    VacuumRotavo();
    std::string_view ClassName() const override { return "VacuumRotavo"; }
    float GetUpgradeRatio() const override { return 4.f; }
};

}  // namespace rotavo
