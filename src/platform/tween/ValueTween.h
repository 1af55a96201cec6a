#pragma once

#include <functional>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace rotavo::platform {

// A tween of one value from its start to its end through a setter. The start is read with the
// getter when the delay has passed, unless it was given.
template <class T>
class ValueTween final : public Tween {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};
    // Rotations: turn the short way round instead of through the raw difference.
    bool shortestAngle = false;

protected:
    void Begin() override {
        if (getter) start = getter();
        if constexpr (std::is_same_v<T, float>) {
            if (shortestAngle) end = start + Mathf::DeltaAngle(start, end);
        }
    }
    void Apply(float progress) override {
        if constexpr (std::is_same_v<T, float>) {
            setter(Mathf::LerpUnclamped(start, end, progress));
        } else {
            // Back and elastic curves overshoot: no clamping here.
            setter(T::Lerp(start, end, progress));
        }
    }
};

}  // namespace rotavo::platform
