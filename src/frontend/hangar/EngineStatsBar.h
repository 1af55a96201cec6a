#pragma once

#include "frontend/hangar/StatsBar.h"

namespace rotavo {

// The engine: power ratio plus base engine power of the helicopter's control scheme, with the
// engine level of the selected model when the helicopter shows it.
class EngineStatsBar : public StatsBar {
public:
    EngineStatsBar() : StatsBar(0.f, 5.f, 18.f) {}

protected:
    float Value(const PlayerLogic& helicopter) const override;
};

}  // namespace rotavo
