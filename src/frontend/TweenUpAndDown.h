#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"

namespace rotavo {

// Bobs its object by `amount` along one axis, back and forth for ever, on real time.
class TweenUpAndDown : public platform::Component {
public:
    enum class TweenAxis { X, Y };

    float amount = 10.f;
    float duration = 0.6f;
    platform::Ease easeType = platform::Ease::InOutCubic;
    TweenAxis tweenAxis = TweenAxis::Y;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::TweenUpAndDown::TweenAxis, "X", "Y");
