#pragma once

#include "frontend/EntryTween.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Grows its object from `initialScale` to its own scale when enabled (or, with
// `initialScaleIsTargetScale`, from its own scale to `initialScale`); disabled, it is put back.
class UIScaleTween : public EntryTween {
public:
    platform::Vector3 initialScale{0.f, 0.f, 0.f};
    bool initialScaleIsTargetScale = false;

    void Reflect(platform::Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Vector3 originalScale{1.f, 1.f, 1.f};
    platform::TweenHandle tweener;
};

}  // namespace rotavo
