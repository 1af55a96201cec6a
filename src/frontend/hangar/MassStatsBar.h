#pragma once

#include "frontend/hangar/StatsBar.h"

namespace rotavo {

// The mass of the helicopter's main body.
class MassStatsBar : public StatsBar {
public:
    MassStatsBar() : StatsBar(0.f, 10000.f, 9.f / 1300.f) {}

protected:
    float Value(const PlayerLogic& helicopter) const override;
};

}  // namespace rotavo
