#pragma once

#include "platform/engine/Fields.h"

namespace rotavo::platform::ui {

// The tints of a selectable's target graphic in each of its states, times `colorMultiplier`,
// faded into each other over `fadeDuration` seconds of real time (menus work while the game is
// paused). A selected widget shows its highlighted tint.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.8f, 0.9f, 1.f, 1.f};
    Color pressedColor{0.6f, 0.6f, 0.6f, 1.f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;

    void Reflect(Fields& fields) {
        fields.Field("normalColor", normalColor);
        fields.Field("highlightedColor", highlightedColor);
        fields.Field("pressedColor", pressedColor);
        fields.Field("disabledColor", disabledColor);
        fields.Field("colorMultiplier", colorMultiplier, Range::NON_NEGATIVE);
        fields.Field("fadeDuration", fadeDuration, Range::SECONDS);
    }
};

}  // namespace rotavo::platform::ui
