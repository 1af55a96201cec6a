#pragma once

#include "frontend/EntryTween.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Slides its object in from `initialPositionOffset` back to its own place when enabled.
class UIPositionTween : public EntryTween {
public:
    platform::Vector3 initialPositionOffset{0.f, 0.f, 0.f};

    void Reflect(platform::Fields& fields) override;
    void OnEnable() override;

private:
    platform::Vector3 originalPosition;
};

}  // namespace rotavo
