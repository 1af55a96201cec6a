#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The model every player starts with; its upgrades are the cheapest.
class StarterRotavo : public Rotavo {
public:
    StarterRotavo();
    std::string_view ClassName() const override { return "StarterRotavo"; }
    float GetUpgradeRatio() const override { return 1.f; }
};

}  // namespace rotavo
