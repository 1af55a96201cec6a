#include "frontend/hangar/EngineStatsBar.h"

#include "helicopter/PlayerLogic.h"
#include "helicopter/RotavoUpgrades.h"
#include "helicopter/SimpleRotavoControls.h"
#include "platform/engine/GameObject.h"
#include "progress/Rotavo.h"

namespace rotavo {

float EngineStatsBar::Value(const PlayerLogic& helicopter) const {
    const auto* controls = helicopter.gameObject().GetComponent<SimpleRotavoControls>();
    if (!controls) return 0.f;
    // The engine level adds to the base power in flight, so the bar shows the upgrades too.
    const Rotavo* upgraded = RotavoUpgrades::SelectedModelOf(helicopter.gameObject());
    int level = upgraded ? upgraded->Power : 0;
    return controls->enginerPowerRatio + static_cast<float>(controls->baseEnginePower + level);
}

}  // namespace rotavo
