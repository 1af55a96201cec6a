#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"

namespace rotavo::platform {

// Input from code, for tests and the built-in pilot: it goes through exactly the same frame
// state as the devices, so a key pressed now reads as down in the next frame, held after that,
// and up in the frame after it is released. A script's hold is its own: the player's keys are
// not released by it, nor the script's by them.
class ScriptedInput {
public:
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    // 0 primary, 1 secondary, 2 middle.
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    // Screen pixels from the bottom-left corner; overrides the mouse until cleared.
    static void SetPointerPosition(Vector2 position);
    static void ClearPointerPosition();
    // Overrides the devices for that axis where the script's value is the stronger.
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);
    // Fingers by the script's own numbers.
    static void BeginTouch(int finger, Vector2 position);
    static void MoveTouch(int finger, Vector2 position);
    static void EndTouch(int finger);
    // Lets go of everything the script holds.
    static void ReleaseAll();
};

}  // namespace rotavo::platform
