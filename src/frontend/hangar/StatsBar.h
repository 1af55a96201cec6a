#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class PlayerLogic;

namespace platform::ui {
class RectTransform;
}

// A bar of the hangar as wide as one figure of the helicopter on the pad: the figure clamped
// to `minValue`..`maxValue`, times `widthPerUnit`. With no helicopter the figure is 0.
class StatsBar : public platform::Component {
public:
    // The bar whose width is set; its own rectangle when not set.
    platform::Ref<platform::ui::RectTransform> bar;
    float minValue = 0.f;
    float maxValue = 1.f;
    float widthPerUnit = 1.f;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    // Every frame, so a new helicopter on the pad shows at once.
    void Update() override;

    float Width(const PlayerLogic* helicopter) const;

protected:
    StatsBar(float min, float max, float perUnit)
        : minValue(min), maxValue(max), widthPerUnit(perUnit) {}

    virtual float Value(const PlayerLogic& helicopter) const = 0;
};

}  // namespace rotavo
