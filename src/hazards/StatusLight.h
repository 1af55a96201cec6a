#pragma once

#include "platform/engine/Math.h"

namespace rotavo {

// The blinking lamp on a gun emplacement tells its state by colour.
struct StatusLight {
    static constexpr platform::Color IDLE{0.f, 1.f, 0.f, 1.f};
    static constexpr platform::Color ATTACK{1.f, 0.f, 0.f, 1.f};
    static constexpr platform::Color RELOAD{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
};

}  // namespace rotavo
