#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The cargo lifter in desert camouflage.
class CargoDesertRotavo : public Rotavo {
public:
    CargoDesertRotavo();
    std::string_view ClassName() const override { return "CargoDesertRotavo"; }
    float GetUpgradeRatio() const override { return 3.f; }
};

}  // namespace rotavo
