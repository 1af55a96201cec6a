#pragma once

#include "platform/engine/Math.h"

namespace rotavo::platform::ui {

// What a pointer event tells its handler, in screen pixels from the bottom-left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the button went down
    bool dragging = false;
};

}  // namespace rotavo::platform::ui
