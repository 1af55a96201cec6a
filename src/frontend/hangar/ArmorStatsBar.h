#pragma once

#include "frontend/hangar/StatsBar.h"

namespace rotavo {

// The armour: the contact speed the helicopter takes without harm (the shown one when set).
class ArmorStatsBar : public StatsBar {
public:
    ArmorStatsBar() : StatsBar(2.5f, 10.f, 9.f) {}

protected:
    float Value(const PlayerLogic& helicopter) const override;
};

}  // namespace rotavo
