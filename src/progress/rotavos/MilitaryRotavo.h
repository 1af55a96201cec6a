/*
 * Declares the military model, whose ClassName becomes its record's class name in a save.
 */
#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The military helicopter.
class MilitaryRotavo : public Rotavo {
public:
    MilitaryRotavo();
    std::string_view ClassName() const override { return "MilitaryRotavo"; }
    float GetUpgradeRatio() const override { return 3.f; }
};

}  // namespace rotavo
