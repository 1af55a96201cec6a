#pragma once

namespace rotavo::platform {

// clang-format off
// Keyboard keys by their place on a US layout (so WASD stays WASD on other layouts).
enum class KeyCode {
    NONE,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    UP_ARROW, DOWN_ARROW, LEFT_ARROW, RIGHT_ARROW,
    RETURN, KEYPAD_ENTER, ESCAPE, SPACE, TAB, BACKSPACE, DELETE, INSERT, HOME, END,
    PAGE_UP, PAGE_DOWN, LEFT_SHIFT, RIGHT_SHIFT, LEFT_CONTROL, RIGHT_CONTROL, LEFT_ALT, RIGHT_ALT,
    MINUS, EQUALS, COMMA, PERIOD, SLASH, BACKQUOTE,
    COUNT
};

// Buttons of a game controller, named by their place on an Xbox-style pad, in SDL's order.
enum class GamepadButton {
    A, B, X, Y, BACK, GUIDE, START, LEFT_STICK, RIGHT_STICK, LEFT_SHOULDER, RIGHT_SHOULDER,
    DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT,
    COUNT
};
// clang-format on

}  // namespace rotavo::platform
