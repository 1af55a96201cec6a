#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The military helicopter in red camouflage.
class RedCamoMilitaryRotavo : public Rotavo {
public:
    RedCamoMilitaryRotavo();
    std::string_view ClassName() const override { return "RedCamoMilitaryRotavo"; }
    float GetUpgradeRatio() const override { return 3.f; }
};

}  // namespace rotavo
