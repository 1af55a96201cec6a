#pragma once

#include "progress/Rotavo.h"

namespace rotavo {

// The steam-powered model. Never offered for sale, but a stored record of it loads and flies.
class SteamRotavo : public Rotavo {
public:
    SteamRotavo();
    std::string_view ClassName() const override { return "SteamRotavo"; }
    float GetUpgradeRatio() const override { return 1.f; }
};

}  // namespace rotavo
