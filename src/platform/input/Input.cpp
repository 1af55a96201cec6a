/*
 * Keeps all input in one shared State with a live side and a frame side. The InputFeed functions
 * write the live side as reports arrive: holds per source, sticks, fingers and script overrides.
 * Input::BeginFrame turns that into held, down and up flags, one pointer, two axes and a list of
 * touches. The getters read that rolled side, except GamepadCount, which counts the live pads.
 * Nothing here locks, so feeding, rolling and reading must not overlap between threads.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/input/InputFeed.h"

namespace rotavo::platform {

namespace {

// The arrays below are indexed by the enum's number, so COUNT has to stay the last enumerator.
constexpr int SOURCES = static_cast<int>(InputSource::COUNT);
constexpr int MOUSE_BUTTONS = 3;
constexpr int KEYS = static_cast<int>(KeyCode::COUNT);
constexpr int PAD_BUTTONS = static_cast<int>(GamepadButton::COUNT);

// One key or button: held by each source live, and its rolled state for the current frame.
struct Button {
    std::array<bool, SOURCES> held{};
    // Set by a press and cleared by the next roll, so a press that is already over when the frame
    // begins is not lost.
    bool pressedSinceRoll = false;
    bool held_ = false;  // this frame
    bool down = false;
    bool up = false;

    bool Live() const { return std::find(held.begin(), held.end(), true) != held.end(); }
    // Only a change from up to down in this source's slot records a press, so a repeated down
    // report adds nothing. A second source pressing while the first holds does record one, but
    // RollWith gives no new down for it because the button was held before.
    void Set(InputSource source, bool isDown) {
        bool& slot = held[static_cast<size_t>(source)];
        if (isDown && !slot) pressedSinceRoll = true;
        slot = isDown;
    }
    void Roll() { RollWith(Live(), pressedSinceRoll); }
    // A press and release between two frames gives a frame that has both the down and the up.
    void RollWith(bool now, bool pressed) {
        // Up before, pressed and released since: before and now are false and pressed is true, so
        // down and up are both true and held_ stays false. Held before and held now gives neither
        // flag, whatever happened in between.
        const bool before = held_;
        down = !before && (now || pressed);
        up = (before && !now) || (!before && !now && pressed);
        held_ = now;
        pressedSinceRoll = false;
    }
};

// Kept for each controller, so that a shared pad button can stay held while another controller
// still holds it.
struct Pad {
    std::array<bool, PAD_BUTTONS> buttons{};
    Vector2 stick;
};

// One touch until its end has been shown. TouchDown creates it, TouchMove and TouchUp set its
// flags, and RollTouches turns the flags into a phase.
struct Finger {
    int id = 0;
    Vector2 position;
    // Position at the last roll, from which deltaPosition is taken.
    Vector2 lastFrame;
    bool began = true;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
};

struct State {
    std::array<Button, KEYS> keys;
    std::array<Button, MOUSE_BUTTONS> mouse;
    std::array<Button, PAD_BUTTONS> padButtons;
    // Rolled by RollNamed from the live state of other buttons; their own held slots are not used.
    Button submit, cancel;
    Vector2 devicePointer;
    std::optional<Vector2> scriptPointer;
    Vector2 framePointer;
    std::map<std::int32_t, Pad> pads;
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, float, std::less<>> scriptAxes;
    float horizontal = 0.f, vertical = 0.f;
    // Keyed by source and the source's own finger id, so equal ids from a device and a script stay
    // apart.
    std::map<std::pair<int, std::int64_t>, Finger> fingers;
    std::vector<Touch> touches;
};

// Built on first use, so it does not depend on the order in which globals of other files are set
// up.
State& state() {
    static State s;
    return s;
}

// Indexes without a check; callers must rule out COUNT first.
Button& KeyButton(KeyCode key) {
    return state().keys[static_cast<size_t>(key)];
}
const Button* MouseButtonAt(int button) {
    return button >= 0 && button < MOUSE_BUTTONS ? &state().mouse[static_cast<size_t>(button)]
                                                 : nullptr;
}

// Stretches what lies past the dead zone to start from 0, so the axis does not jump at its edge.
// With a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and -0.6 gives -0.5.
float DeadZone(float value) {
    float magnitude = std::fabs(value);
    if (magnitude <= Input::STICK_DEAD_ZONE) return 0.f;
    return std::copysign(
        std::min(1.f, (magnitude - Input::STICK_DEAD_ZONE) / (1.f - Input::STICK_DEAD_ZONE)),
        value);
}

// Picks the value furthest from 0 and keeps its sign: {0.3, -0.5} gives -0.5. On a tie the earlier
// value stays, so the order of the list matters.
float Strongest(std::initializer_list<float> values) {
    float best = 0.f;
    for (float v : values)
        if (std::fabs(v) > std::fabs(best)) best = v;
    return std::clamp(best, -1.f, 1.f);
}

// Opposite directions cancel, so left and right together give 0. It reads held_, so a key pressed
// and released between two frames does not move the axis.
float Keys(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
    auto held = [](KeyCode k) { return KeyButton(k).held_; };
    return (held(positive) || held(positiveAlt) ? 1.f : 0.f) -
           (held(negative) || held(negativeAlt) ? 1.f : 0.f);
}

void RollAxes() {
    State& s = state();
    float stickX = 0.f, stickY = 0.f;
    // x and y are compared apart, so they may come from different pads.
    for (const auto& [id, pad] : s.pads) {
        stickX = Strongest({stickX, DeadZone(pad.stick.x)});
        stickY = Strongest({stickY, DeadZone(pad.stick.y)});
    }
    auto pad = [&](GamepadButton b) {
        return s.padButtons[static_cast<size_t>(b)].held_ ? 1.f : 0.f;
    };
    auto script = [&](std::string_view name) {
        auto it = s.scriptAxes.find(name);
        return it == s.scriptAxes.end() ? 0.f : it->second;
    };
    // The order settles ties: a held right arrow (1) wins over a script value of -1.
    s.horizontal = Strongest(
        {Keys(KeyCode::LEFT_ARROW, KeyCode::A, KeyCode::RIGHT_ARROW, KeyCode::D), stickX,
         pad(GamepadButton::DPAD_RIGHT) - pad(GamepadButton::DPAD_LEFT), script("Horizontal")});
    s.vertical = Strongest({Keys(KeyCode::DOWN_ARROW, KeyCode::S, KeyCode::UP_ARROW, KeyCode::W),
                            stickY, pad(GamepadButton::DPAD_UP) - pad(GamepadButton::DPAD_DOWN),
                            script("Vertical")});
}

// A named button is held while any of its keys or pad buttons is, and goes down when any does.
void RollNamed(Button& named, std::initializer_list<const Button*> parts) {
    // Reads the live state of the parts, so it must run before they roll and clear
    // pressedSinceRoll.
    bool now = false, pressed = false;
    for (const Button* part : parts) {
        now = now || part->Live();
        pressed = pressed || part->pressedSinceRoll;
    }
    // The named button has its own held_, so pressing KEYPAD_ENTER while RETURN is held gives no
    // second down.
    named.RollWith(now, pressed);
}

void RollTouches() {
    State& s = state();
    s.touches.clear();
    // The step to the next finger is made in the body, because an ended finger is erased during
    // the walk.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        Finger& f = it->second;
        // The delta must be taken before lastFrame is updated below: from (100, 50) to (110, 45)
        // it is (10, -5).
        Touch touch{f.id, f.position, f.position - f.lastFrame, TouchPhase::STATIONARY};
        bool remove = false;
        if (f.began) {
            // A finger that came and went between two frames still shows as began first.
            touch.phase = TouchPhase::BEGAN;
            // Moves made before the first report count as part of the starting point.
            touch.deltaPosition = {};
            f.began = false;
        } else if (f.ended) {
            touch.phase = f.canceled ? TouchPhase::CANCELED : TouchPhase::ENDED;
            // The finger is listed one last time with its end phase; erasing it frees its number.
            remove = true;
        } else if (f.moved) {
            touch.phase = TouchPhase::MOVED;
        }
        f.moved = false;
        f.lastFrame = f.position;
        s.touches.push_back(touch);
        it = remove ? s.fingers.erase(it) : std::next(it);
    }
    // The map is ordered by source and raw id, while readers get the touches by fingerId.
    std::sort(s.touches.begin(), s.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
}

// An ended finger counts as gone, so a late move or a second up changes nothing while it waits for
// its last roll.
Finger* FindFinger(InputSource source, std::int64_t finger) {
    auto it = state().fingers.find({static_cast<int>(source), finger});
    return it == state().fingers.end() || it->second.ended ? nullptr : &it->second;
}

}  // namespace

// Feeding, between frames.

void InputFeed::Key(KeyCode key, InputSource source, bool down) {
    if (key != KeyCode::NONE && key != KeyCode::COUNT) KeyButton(key).Set(source, down);
}

void InputFeed::MouseButton(int button, InputSource source, bool down) {
    if (button >= 0 && button < MOUSE_BUTTONS)
        state().mouse[static_cast<size_t>(button)].Set(source, down);
}

void InputFeed::MousePosition(Vector2 position) {
    state().devicePointer = position;
}

void InputFeed::ScriptPointer(std::optional<Vector2> position) {
    state().scriptPointer = position;
}

void InputFeed::GamepadAdded(std::int32_t pad) {
    state().pads.try_emplace(pad);
}

void InputFeed::GamepadRemoved(std::int32_t pad) {
    // Must come before the erase, since GamepadButton ignores unknown pads. Going through it also
    // updates BACK_KEY and keeps buttons that another pad holds.
    for (int b = 0; b < PAD_BUTTONS; ++b)
        GamepadButton(pad, static_cast<platform::GamepadButton>(b), false);
    state().pads.erase(pad);
}

void InputFeed::GamepadButton(std::int32_t pad, platform::GamepadButton button, bool down) {
    State& s = state();
    auto it = s.pads.find(pad);
    if (it == s.pads.end() || button == platform::GamepadButton::COUNT) return;
    it->second.buttons[static_cast<size_t>(button)] = down;
    auto anyPad = [&s](platform::GamepadButton b) {
        return std::any_of(s.pads.begin(), s.pads.end(),
                           [b](const auto& p) { return p.second.buttons[static_cast<size_t>(b)]; });
    };
    s.padButtons[static_cast<size_t>(button)].Set(InputSource::GAMEPAD, anyPad(button));
    // Both buttons share one GAMEPAD slot of BACK_KEY, so releasing B while START is held must
    // keep it down.
    if (button == platform::GamepadButton::B || button == platform::GamepadButton::START)
        KeyButton(Input::BACK_KEY)
            .Set(InputSource::GAMEPAD,
                 anyPad(platform::GamepadButton::B) || anyPad(platform::GamepadButton::START));
}

void InputFeed::GamepadStick(std::int32_t pad, StickAxis axis, float value) {
    auto it = state().pads.find(pad);
    if (it == state().pads.end()) return;
    (axis == StickAxis::LEFT_X ? it->second.stick.x : it->second.stick.y) =
        std::clamp(value, -1.f, 1.f);
}

void InputFeed::ScriptAxis(std::string_view name, std::optional<float> value) {
    if (value)
        state().scriptAxes[std::string(name)] = std::clamp(*value, -1.f, 1.f);
    else if (auto it = state().scriptAxes.find(name); it != state().scriptAxes.end())
        state().scriptAxes.erase(it);
}

void InputFeed::TouchDown(InputSource source, std::int64_t finger, Vector2 position) {
    State& s = state();
    // Fingers are numbered from 0, reusing the numbers of lifted ones.
    int id = 0;
    // Takes the lowest free number: with 0 and 2 in use, the new finger gets 1. An ended finger
    // keeps its number until RollTouches erases it.
    while (std::any_of(s.fingers.begin(), s.fingers.end(),
                       [id](const auto& f) { return f.second.id == id; }))
        ++id;
    s.fingers[{static_cast<int>(source), finger}] = Finger{id, position, position};
}

void InputFeed::TouchMove(InputSource source, std::int64_t finger, Vector2 position) {
    if (Finger* f = FindFinger(source, finger)) {
        // Stays set until the roll, so a finger that moved away and back still counts as moved.
        f->moved = f->moved || !(f->position == position);
        f->position = position;
    }
}

void InputFeed::TouchUp(InputSource source, std::int64_t finger, bool canceled) {
    if (Finger* f = FindFinger(source, finger)) {
        f->ended = true;
        f->canceled = canceled;
    }
}

// Clears the slots without touching pressedSinceRoll, so a press that has not been rolled yet
// still shows in the next frame.
void InputFeed::ReleaseSource(InputSource source) {
    State& s = state();
    for (Button& key : s.keys) key.held[static_cast<size_t>(source)] = false;
    for (Button& button : s.mouse) button.held[static_cast<size_t>(source)] = false;
    for (auto& [key, finger] : s.fingers)
        if (key.first == static_cast<int>(source)) finger.ended = true;
    if (source == InputSource::SCRIPT) {
        s.scriptPointer.reset();
        s.scriptAxes.clear();
    }
}

// The frame's state.

void Input::BeginFrame() {
    State& s = state();
    // The named buttons come first because the rolls below clear the presses they read. The axes
    // come after those rolls because they need this frame's held_.
    RollNamed(s.submit, {&KeyButton(KeyCode::RETURN), &KeyButton(KeyCode::KEYPAD_ENTER),
                         &s.padButtons[static_cast<size_t>(GamepadButton::A)]});
    RollNamed(s.cancel, {&KeyButton(BACK_KEY)});
    for (Button& key : s.keys) key.Roll();
    for (Button& button : s.mouse) button.Roll();
    for (Button& button : s.padButtons) button.Roll();
    s.framePointer = s.scriptPointer.value_or(s.devicePointer);
    RollAxes();
    RollTouches();
}

void Input::Reset() {
    // The known pads go too, so reports from a controller are ignored until GamepadAdded is called
    // for it again.
    state() = State{};
}

bool Input::GetKey(KeyCode key) {
    // NONE passes this check but reads false, as InputFeed::Key does not store it.
    return key < KeyCode::COUNT && KeyButton(key).held_;
}
bool Input::GetKeyDown(KeyCode key) {
    return key < KeyCode::COUNT && KeyButton(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return key < KeyCode::COUNT && KeyButton(key).up;
}

bool Input::GetMouseButton(int button) {
    const Button* b = MouseButtonAt(button);
    return b && b->held_;
}
bool Input::GetMouseButtonDown(int button) {
    const Button* b = MouseButtonAt(button);
    return b && b->down;
}
bool Input::GetMouseButtonUp(int button) {
    const Button* b = MouseButtonAt(button);
    return b && b->up;
}
Vector2 Input::MousePosition() {
    return state().framePointer;
}

int Input::TouchCount() {
    return static_cast<int>(state().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    // An index out of range gives a default Touch, whose phase is BEGAN, so compare with
    // TouchCount first.
    return index >= 0 && index < TouchCount() ? touches[static_cast<size_t>(index)] : Touch{};
}
// The list behind the reference is rebuilt by each BeginFrame; copy what has to last longer.
const std::vector<Touch>& Input::Touches() {
    return state().touches;
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return state().horizontal;
    if (name == "Vertical") return state().vertical;
    return 0.f;
}

namespace {
// Names must match exactly, case included. Others give null, which the getters read as false.
const Button* Named(std::string_view name) {
    if (name == "Submit") return &state().submit;
    if (name == "Cancel") return &state().cancel;
    return nullptr;
}
}  // namespace

bool Input::GetButton(std::string_view name) {
    const Button* b = Named(name);
    return b && b->held_;
}
bool Input::GetButtonDown(std::string_view name) {
    const Button* b = Named(name);
    return b && b->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const Button* b = Named(name);
    return b && b->up;
}

bool Input::GetGamepadButton(GamepadButton button) {
    return button < GamepadButton::COUNT && state().padButtons[static_cast<size_t>(button)].held_;
}
bool Input::GetGamepadButtonDown(GamepadButton button) {
    return button < GamepadButton::COUNT && state().padButtons[static_cast<size_t>(button)].down;
}
int Input::GamepadCount() {
    return static_cast<int>(state().pads.size());
}

}  // namespace rotavo::platform
