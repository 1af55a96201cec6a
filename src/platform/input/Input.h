#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"

namespace rotavo::platform {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels from the bottom-left corner
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::BEGAN;
};

// What the player does this frame, read by game code. The state changes only between frames
// (InputModule rolls it at the start of each), so every reader in a frame sees the same thing;
// a key pressed and released between two frames still goes down and up in the next one.
// Devices (keyboard, mouse, touches, controllers) and the ScriptedInput feed it alike.
class Input {
public:
    static constexpr float STICK_DEAD_ZONE = 0.2f;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // 0 primary (stands for a touch on the desktop), 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels from the bottom-left corner, y up.
    static Vector2 MousePosition();

    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // "Horizontal" and "Vertical", -1 to 1 (right and up positive): arrow keys, WASD, the left
    // stick of any controller (past its dead zone) and the d-pad; the strongest one wins.
    // Unknown names read 0.
    static float GetAxis(std::string_view name);
    // "Submit" (Enter, controller A) and "Cancel" (Escape, controller B or Start).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static int GamepadCount();

    // The back key: Escape also goes down when a controller's B or Start does, as a TV
    // remote's back button would.
    static constexpr KeyCode BACK_KEY = KeyCode::ESCAPE;

    // Engine side: makes what arrived since the last call this frame's state.
    static void BeginFrame();
    // Forgets everything held and pressed (a new engine, a test).
    static void Reset();
};

}  // namespace rotavo::platform
