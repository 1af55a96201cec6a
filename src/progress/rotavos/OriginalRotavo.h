#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The classic look of the first rotavo; upgrades at the starter's prices.
class OriginalRotavo : public Rotavo {
public:
    OriginalRotavo();
    std::string_view ClassName() const override { return "OriginalRotavo"; }
    float GetUpgradeRatio() const override { return 1.f; }
};

}  // namespace rotavo
