#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The twin-rotor cargo lifter.
class CargoRotavo : public Rotavo {
public:
    CargoRotavo();
    std::string_view ClassName() const override { return "CargoRotavo"; }
    float GetUpgradeRatio() const override { return 3.f; }
};

}  // namespace rotavo
