/*
 * Translates SDL events into InputFeed calls, which Input shows after its next roll. Mouse and
 * finger positions go through Screen::FromWindow on the way. Open controllers are kept in one map
 * by SDL's instance id, and InputFeed knows each pad by the same id. A controller has to be opened
 * before its sticks and buttons count, because InputFeed ignores pads it has not been told of.
 */
#include "platform/input/InputEvents.h"

#include <SDL.h>

#include <map>

#include "platform/input/InputFeed.h"
#include "platform/render/Screen.h"

namespace rotavo::platform {

namespace {

// Holds the handles that OpenGamepad opened; CloseGamepad closes a handle and drops its entry
// together.
std::map<SDL_JoystickID, SDL_GameController*>& gamepads() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// Scancodes stand for key positions, not printed letters, so WASD stays in the same place on other
// keyboard layouts. The range checks rely on KeyCode listing A to Z, ALPHA1 to ALPHA9 and F1 to
// F12 without gaps, as SDL does.
KeyCode FromScancode(SDL_Scancode code) {
    // SDL_SCANCODE_D lies 3 past SDL_SCANCODE_A, so it becomes KeyCode::A + 3, which is D.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9, while KeyCode has ALPHA0 before ALPHA1, so the 0 key needs its own
    // case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return KeyCode::ALPHA0;
        case SDL_SCANCODE_UP:
            return KeyCode::UP_ARROW;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DOWN_ARROW;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LEFT_ARROW;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RIGHT_ARROW;
        case SDL_SCANCODE_RETURN:
            return KeyCode::RETURN;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KEYPAD_ENTER;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::ESCAPE;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::ESCAPE;  // a phone's or remote's back button
        case SDL_SCANCODE_SPACE:
            return KeyCode::SPACE;
        case SDL_SCANCODE_TAB:
            return KeyCode::TAB;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::BACKSPACE;
        case SDL_SCANCODE_DELETE:
            return KeyCode::DELETE;
        case SDL_SCANCODE_INSERT:
            return KeyCode::INSERT;
        case SDL_SCANCODE_HOME:
            return KeyCode::HOME;
        case SDL_SCANCODE_END:
            return KeyCode::END;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PAGE_UP;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PAGE_DOWN;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LEFT_SHIFT;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RIGHT_SHIFT;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LEFT_CONTROL;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RIGHT_CONTROL;
        case SDL_SCANCODE_LALT:
            return KeyCode::LEFT_ALT;
        case SDL_SCANCODE_RALT:
            return KeyCode::RIGHT_ALT;
        case SDL_SCANCODE_MINUS:
            return KeyCode::MINUS;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::EQUALS;
        case SDL_SCANCODE_COMMA:
            return KeyCode::COMMA;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::PERIOD;
        case SDL_SCANCODE_SLASH:
            return KeyCode::SLASH;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BACKQUOTE;
        // InputFeed::Key drops NONE, so keys that are not listed have no effect.
        default:
            return KeyCode::NONE;
    }
}

// SDL numbers the buttons left, middle, right, while Input has the right one as 1 and the middle
// one as 2, so subtracting 1 would swap them. Other buttons give -1, which InputFeed::MouseButton
// ignores.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Window points to points of the letterboxed picture (y up), as cameras and the UI measure them.
Vector2 Pointer(Sint32 x, Sint32 y) {
    return Screen::FromWindow({static_cast<float>(x), static_cast<float>(y)});
}

// Fingers come as fractions of the window.
Vector2 Finger(const SDL_TouchFingerEvent& e) {
    // An event with windowID 0 names no window, so the one with mouse focus is used. If no window
    // is found, w and h keep the Screen size.
    SDL_Window* window = e.windowID ? SDL_GetWindowFromID(e.windowID) : SDL_GetMouseFocus();
    int w = Screen::Width(), h = Screen::Height();
    if (window) SDL_GetWindowSize(window, &w, &h);
    // In a window 800 wide, an x of 0.25 becomes 200 before the conversion.
    return Screen::FromWindow({e.x * static_cast<float>(w), e.y * static_cast<float>(h)});
}

float StickValue(Sint16 value) {
    // Sint16 reaches -32768, and -32768 / 32767 lies just below -1, so it is held at -1; 32767
    // gives exactly 1.
    return std::max(-1.f, static_cast<float>(value) / 32767.f);
}

// The device index is only a place in SDL's current list and can shift as devices come and go. The
// instance id stays the same while the controller is connected, and its later events carry it, so
// the map uses that.
void OpenGamepad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    // A controller that cannot be opened gets no entry and is not announced to InputFeed.
    if (!controller) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Controllers present at start are announced once more when the subsystem starts.
    if (!gamepads().emplace(id, controller).second) {
        // SDL counts how often a controller is opened, so this undoes the second open and the
        // stored handle keeps working.
        SDL_GameControllerClose(controller);
        return;
    }
    InputFeed::GamepadAdded(id);
}

// Does nothing for an id that is not in the map. The id is taken by value because CloseGamepads
// passes the key of the very entry that is erased here, and it is still needed afterwards.
void CloseGamepad(SDL_JoystickID id) {
    auto it = gamepads().find(id);
    if (it == gamepads().end()) return;
    SDL_GameControllerClose(it->second);
    gamepads().erase(it);
    InputFeed::GamepadRemoved(id);
}

}  // namespace

void InputEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL sends further SDL_KEYDOWN events while a key is held; they change nothing and
            // are skipped.
            if (!event.key.repeat)
                InputFeed::Key(FromScancode(event.key.keysym.scancode), InputSource::DEVICE,
                               event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            InputFeed::MousePosition(Pointer(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The event's own position goes in first, so a click counts where it happened even if
            // no motion event came before it.
            InputFeed::MousePosition(Pointer(event.button.x, event.button.y));
            InputFeed::MouseButton(MouseButtonIndex(event.button.button), InputSource::DEVICE,
                                   event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
            InputFeed::TouchDown(InputSource::DEVICE, event.tfinger.fingerId,
                                 Finger(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            InputFeed::TouchMove(InputSource::DEVICE, event.tfinger.fingerId,
                                 Finger(event.tfinger));
            break;
        case SDL_FINGERUP:
            // The position of the lift is not used; the touch ends where the last down or motion
            // put it.
            InputFeed::TouchUp(InputSource::DEVICE, event.tfinger.fingerId, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removal, axis and button events it is an
            // instance id.
            OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Only the left stick is passed on; other axes are ignored.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                InputFeed::GamepadStick(event.caxis.which, StickAxis::LEFT_X,
                                        StickValue(event.caxis.value));
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)  // SDL's y grows downwards
                InputFeed::GamepadStick(event.caxis.which, StickAxis::LEFT_Y,
                                        -StickValue(event.caxis.value));
            break;
        // A button number beyond GamepadButton is dropped before the cast, as it would have no
        // place in Input's arrays.
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Our buttons are listed in SDL's order.
            if (event.cbutton.button < static_cast<Uint8>(GamepadButton::COUNT))
                InputFeed::GamepadButton(event.cbutton.which,
                                         static_cast<GamepadButton>(event.cbutton.button),
                                         event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            // Nothing stays held by a player who switched to another window.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                InputFeed::ReleaseSource(InputSource::DEVICE);
            break;
        default:
            break;
    }
}

// CloseGamepad erases the entry it closes, so this takes the first one until none is left; a plain
// loop over the map would go on from an erased entry. InputFeed hears of each removal, which also
// releases the pad's buttons.
void InputEvents::CloseGamepads() {
    while (!gamepads().empty()) CloseGamepad(gamepads().begin()->first);
}

}  // namespace rotavo::platform
