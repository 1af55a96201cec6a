#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The golden helicopter: every coin reward is doubled while it is flown.
class GoldenBoyRotavo : public Rotavo {
public:
    GoldenBoyRotavo();
    std::string_view ClassName() const override { return "GoldenBoyRotavo"; }
    float GetUpgradeRatio() const override { return 4.f; }
};

}  // namespace rotavo
