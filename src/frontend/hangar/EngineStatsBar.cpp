#include "frontend/hangar/EngineStatsBar.h"

#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

float EngineStatsBar::Value(const PlayerLogic& helicopter) const {
    const auto* controls = helicopter.gameObject().GetComponent<SimpleRotavoControls>();
    return controls ? controls->enginerPowerRatio + static_cast<float>(controls->baseEnginePower)
                    : 0.f;
}

}  // namespace rotavo
