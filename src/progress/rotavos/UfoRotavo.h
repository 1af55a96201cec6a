/*
 * Declares the saucer model; ClassName names its saved record, and upgrades use ratio 4.
 */
#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The flying saucer.
class UfoRotavo : public Rotavo {
public:
    UfoRotavo();
    std::string_view ClassName() const override { return "UfoRotavo"; }
    float GetUpgradeRatio() const override { return 4.f; }
};

}  // namespace rotavo
