/*
 * Turns linear progress into eased progress with one formula per curve and no stored state.
 * Evaluate settles both ends first, so the formulas only see values strictly between 0 and 1. The
 * InOut curves play the In shape in the first half and its mirror image in the second, meeting at
 * 0.5.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace rotavo::platform {

namespace {

// Sets how far the back curves swing past their ends: InBack dips to about -0.1 near t = 0.42.
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;
constexpr float ELASTIC = 2.f * PI / 3.f;
constexpr float ELASTIC_IN_OUT = 2.f * PI / 4.5f;

// Four parabolas, each shallower than the one before. Every branch moves t to the middle of its
// own arc and lifts the arc so that neighbours meet at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Gives exact ends where a formula misses them: InElastic would yield about -0.0005 at 0.
    // Progress outside the range is held at the nearer end.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // At 0.25 the first half gives 0.125, and at 0.75 the second gives 1 - 0.25 / 2 =
            // 0.875, its mirror image.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InSine:
            return 1.f - std::cos(t * PI / 2.f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.f) / 2.f;
        case Ease::InBack:
            return (BACK + 1.f) * t * t * t - BACK * t * t;
        case Ease::OutBack:
            return 1.f + (BACK + 1.f) * std::pow(t - 1.f, 3.f) + BACK * std::pow(t - 1.f, 2.f);
        case Ease::InOutBack: {
            float u = 2.f * t;
            if (t < 0.5f) return u * u * ((BACK_IN_OUT + 1.f) * u - BACK_IN_OUT) / 2.f;
            // Moves the second half to -1..0, where the mirrored formula ends at exactly 1.
            u -= 2.f;
            return (u * u * ((BACK_IN_OUT + 1.f) * u + BACK_IN_OUT) + 2.f) / 2.f;
        }
        case Ease::InBounce:
            // OutBounce played backwards and upside down.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
        case Ease::InElastic:
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * ELASTIC);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * ELASTIC) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) *
                                std::sin((20.f * t - 11.125f) * ELASTIC_IN_OUT)) /
                                  2.f
                            : std::pow(2.f, -20.f * t + 10.f) *
                                      std::sin((20.f * t - 11.125f) * ELASTIC_IN_OUT) / 2.f +
                                  1.f;
    }
    // Reached only by a value that is none of the enumerators, which then acts as linear.
    return t;
}

}  // namespace rotavo::platform
