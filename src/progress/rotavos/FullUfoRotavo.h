#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The full-time saucer, the one model with an extra action button.
class FullUfoRotavo : public Rotavo {
public:
    FullUfoRotavo();
    std::string_view ClassName() const override { return "FullUfoRotavo"; }
    float GetUpgradeRatio() const override { return 4.f; }
    bool HasAction() const override { return true; }
};

}  // namespace rotavo
