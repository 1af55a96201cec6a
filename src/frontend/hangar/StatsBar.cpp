/*
 * Each frame the bar looks up the helicopter in the scene and turns one figure of it into the
 * horizontal sizeDelta of a rectangle, with the figure itself coming from the subclass's Value.
 */
#include "frontend/hangar/StatsBar.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"

namespace rotavo {

using namespace platform;

void StatsBar::Reflect(Fields& fields) {
    fields.Field("bar", bar);
    fields.Field("minValue", minValue);
    fields.Field("maxValue", maxValue);
    fields.Field("widthPerUnit", widthPerUnit, Range::NON_NEGATIVE);
    // Width hands both limits to std::clamp, whose result is undefined when the lower one is above
    // the upper.
    fields.Require(minValue <= maxValue, {"minValue", "maxValue"},
                   "minValue must not be above maxValue");
}

void StatsBar::Awake() {
    if (!bar) bar = GetComponent<ui::RectTransform>();
}

void StatsBar::Update() {
    ui::RectTransform* shown = bar.Get();
    if (!shown) return;
    float width = Width(SceneManager::FindObjectOfType<PlayerLogic>());
    shown->sizeDelta.x = width;
}

float StatsBar::Width(const PlayerLogic* helicopter) const {
    float value = helicopter ? Value(*helicopter) : 0.f;
    // With limits 0 to 1 and 200 per unit, 0.4 gives 80 and 1.7 gives 200. A missing helicopter
    // still gets the width of minValue.
    return std::clamp(value, minValue, maxValue) * widthPerUnit;
}

}  // namespace rotavo
