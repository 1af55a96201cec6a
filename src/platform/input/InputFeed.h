#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"

namespace rotavo::platform {

// Who holds a key or button. Each keeps its own hold, so a script releasing a key does not
// release it under the player's finger, and the other way round.
enum class InputSource { DEVICE, GAMEPAD, SCRIPT, COUNT };

enum class StickAxis { LEFT_X, LEFT_Y };

// The live side of Input: what devices and scripts report between frames. Input::BeginFrame
// turns it into the frame's state. Engine-internal; game code uses ScriptedInput.
class InputFeed {
public:
    static void Key(KeyCode key, InputSource source, bool down);
    static void MouseButton(int button, InputSource source, bool down);
    static void MousePosition(Vector2 position);
    // A script's pointer position overrides the mouse's until it is cleared.
    static void ScriptPointer(std::optional<Vector2> position);

    static void GamepadAdded(std::int32_t pad);
    // Releases everything the pad held.
    static void GamepadRemoved(std::int32_t pad);
    static void GamepadButton(std::int32_t pad, platform::GamepadButton button, bool down);
    // -1 to 1; for LEFT_Y, up is positive.
    static void GamepadStick(std::int32_t pad, StickAxis axis, float value);

    // A script's value for a named axis; nothing hands the axis back to the devices.
    static void ScriptAxis(std::string_view name, std::optional<float> value);

    // Fingers by the source's own id (scripts use small numbers, devices SDL's finger ids).
    static void TouchDown(InputSource source, std::int64_t finger, Vector2 position);
    static void TouchMove(InputSource source, std::int64_t finger, Vector2 position);
    static void TouchUp(InputSource source, std::int64_t finger, bool canceled);

    // Lets go of every key, button and finger the source holds (and a script's pointer and axes).
    static void ReleaseSource(InputSource source);
};

}  // namespace rotavo::platform
