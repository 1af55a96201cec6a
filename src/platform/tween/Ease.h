#pragma once

#include "platform/engine/Fields.h"

namespace rotavo::platform {

// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1 for every curve; back
// and elastic overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The curve a tween gets unless it asks for another.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace rotavo::platform

ROTAVO_ENUM_NAMES(rotavo::platform::Ease, "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic",
                  "OutCubic", "InOutCubic", "InSine", "OutSine", "InOutSine", "InBack", "OutBack",
                  "InOutBack", "InBounce", "OutBounce", "InOutBounce", "InElastic", "OutElastic",
                  "InOutElastic");
