#pragma once

#include "platform/engine/Fields.h"

namespace rotavo::platform::ui {

// The typefaces a text can use: DejaVu Sans and DejaVu Sans Bold.
enum class FontStyle { Normal, Bold };

// Where a text sits in its rectangle: a row (upper, middle, lower) and a column.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 bottom, 0.5 middle, 1 top.
constexpr float VerticalFraction(TextAnchor anchor) {
    return 1.f - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace rotavo::platform::ui

ROTAVO_ENUM_NAMES(rotavo::platform::ui::FontStyle, "Normal", "Bold");
ROTAVO_ENUM_NAMES(rotavo::platform::ui::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight",
                  "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                  "LowerRight");
