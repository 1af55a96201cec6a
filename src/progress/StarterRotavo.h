#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The model every player starts with.
class StarterRotavo : public Rotavo {
public:
    static constexpr const char* ID = "starter";

    StarterRotavo();
    std::string_view ClassName() const override { return "StarterRotavo"; }
    float GetUpgradeRatio() const override { return 1.f; }
};

}  // namespace rotavo
