/*
 * Checks how key, mouse, touch and controller changes become the per-frame state that Input
 * reports. Changes arrive by three ways: ScriptedInput for scripts, InputFeed for devices, and SDL
 * events through InputEvents::Handle. They wait until the next Step, which is why the tests make a
 * change, call Step and then read. The sources are kept apart, so a script and a real device can
 * hold the same key or move the same pointer without undoing each other.
 */
#include <SDL2/SDL.h>

#include <memory>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputFeed.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class InputTest : public EngineTest {
protected:
    // Adds an input module just when the engine built by EngineTest does not have one already.
    InputTest() {
        // A second module would roll the state twice a frame and lose every press.
        if (!engine.GetModule<InputModule>())
            engine.AddModule(std::make_unique<InputModule>(InputDevices::SCRIPTED_ONLY));
    }

    // The three answers about one key in one frame, compared as a whole. {true, true, false} is
    // the frame of the press, {false, true, false} a later one with the key still down.
    struct Frame {
        bool down, held, up;
        bool operator==(const Frame&) const = default;
    };
    static Frame Space() {
        return {Input::GetKeyDown(KeyCode::SPACE), Input::GetKey(KeyCode::SPACE),
                Input::GetKeyUp(KeyCode::SPACE)};
    }
    static void Key(SDL_Scancode code, bool down) {
        // The event starts zeroed, so its repeat field is 0 and it counts as a real press. It goes
        // through the same handler as events from SDL.
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        InputEvents::Handle(event);
    }
};

TEST_F(InputTest, KeysGoDownAreHeldAndComeUpOnTheirFrames) {
    Step();
    EXPECT_EQ(Space(), (Frame{false, false, false}));
    ScriptedInput::PressKey(KeyCode::SPACE);
    EXPECT_EQ(Space(), (Frame{false, false, false})) << "nothing changes within a frame";
    Step();
    EXPECT_EQ(Space(), (Frame{true, true, false}));
    Step();
    EXPECT_EQ(Space(), (Frame{false, true, false}));
    ScriptedInput::ReleaseKey(KeyCode::SPACE);
    // The release shows up one Step later, as an up edge with the key no longer held.
    Step();
    EXPECT_EQ(Space(), (Frame{false, false, true}));
    Step();
    EXPECT_EQ(Space(), (Frame{false, false, false}));

    // Pressed and released between two frames: one frame with both edges.
    ScriptedInput::PressKey(KeyCode::SPACE);
    ScriptedInput::ReleaseKey(KeyCode::SPACE);
    Step();
    // The key is not held at the end of the frame, yet neither edge is lost, so code that waits
    // for a press still sees a quick tap.
    EXPECT_EQ(Space(), (Frame{true, false, true}));
}

TEST_F(InputTest, ScriptAndKeyboardHoldAKeyEachOnTheirOwn) {
    Key(SDL_SCANCODE_SPACE, true);
    ScriptedInput::PressKey(KeyCode::SPACE);
    Step();
    // Takes back the script's hold and leaves the keyboard's. The key comes up when the last one
    // holding it lets go.
    ScriptedInput::ReleaseKey(KeyCode::SPACE);
    Step();
    EXPECT_EQ(Space(), (Frame{false, true, false})) << "the player still holds it";
    Key(SDL_SCANCODE_SPACE, false);
    Step();
    EXPECT_EQ(Space(), (Frame{false, false, true}));
}

TEST_F(InputTest, HorizontalAndVerticalFollowKeysSticksAndPad) {
    // SDL_SCANCODE_UNKNOWN stands for no key and GamepadButton::COUNT for no controller button, so
    // a row can try one source by itself.
    struct Case {
        const char* what;
        SDL_Scancode key;
        float stickX, stickY;
        GamepadButton pad;
        float horizontal, vertical;
    };
    // The stick rows fit a dead zone of 0.2 with the rest stretched to the full range: 0.6 gives
    // (0.6 - 0.2) / (1 - 0.2) = 0.5, while 0.15 and -0.2 give 0. In the last row the stick is
    // worth about -0.375 and the key 1. The result is 1 and not the sum of 0.625, so the stronger
    // source wins outright.
    const Case cases[] = {
        {"left arrow", SDL_SCANCODE_LEFT, 0.f, 0.f, GamepadButton::COUNT, -1.f, 0.f},
        {"D", SDL_SCANCODE_D, 0.f, 0.f, GamepadButton::COUNT, 1.f, 0.f},
        {"W", SDL_SCANCODE_W, 0.f, 0.f, GamepadButton::COUNT, 0.f, 1.f},
        {"down arrow", SDL_SCANCODE_DOWN, 0.f, 0.f, GamepadButton::COUNT, 0.f, -1.f},
        {"stick inside its dead zone", SDL_SCANCODE_UNKNOWN, 0.15f, -0.2f, GamepadButton::COUNT,
         0.f, 0.f},
        {"stick half way", SDL_SCANCODE_UNKNOWN, 0.6f, -0.6f, GamepadButton::COUNT, 0.5f, -0.5f},
        {"stick full", SDL_SCANCODE_UNKNOWN, -1.f, 1.f, GamepadButton::COUNT, -1.f, 1.f},
        {"d-pad left", SDL_SCANCODE_UNKNOWN, 0.f, 0.f, GamepadButton::DPAD_LEFT, -1.f, 0.f},
        {"d-pad up", SDL_SCANCODE_UNKNOWN, 0.f, 0.f, GamepadButton::DPAD_UP, 0.f, 1.f},
        {"key beats a light stick", SDL_SCANCODE_RIGHT, -0.5f, 0.f, GamepadButton::COUNT, 1.f, 0.f},
    };
    // 7 is the controller's id, not its place in a list; the calls below have to use the same id.
    InputFeed::GamepadAdded(7);
    for (const Case& c : cases) {
        if (c.key != SDL_SCANCODE_UNKNOWN) Key(c.key, true);
        // Both stick axes are set in each row, zeros included, so that a position from the row
        // before does not carry over.
        InputFeed::GamepadStick(7, StickAxis::LEFT_X, c.stickX);
        InputFeed::GamepadStick(7, StickAxis::LEFT_Y, c.stickY);
        if (c.pad != GamepadButton::COUNT) InputFeed::GamepadButton(7, c.pad, true);
        Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-5f) << c.what;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-5f) << c.what;
        // Keys and buttons stay down until released, so each row lets go of its own before the
        // next one begins.
        if (c.key != SDL_SCANCODE_UNKNOWN) Key(c.key, false);
        if (c.pad != GamepadButton::COUNT) InputFeed::GamepadButton(7, c.pad, false);
    }
    // An axis name that nothing defines reads as 0.
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
    // The last row left the stick at -0.5. It has to be centred first, or the axis would not fall
    // back to 0 once the script clears it.
    InputFeed::GamepadStick(7, StickAxis::LEFT_X, 0.f);

    ScriptedInput::SetAxis("Horizontal", -0.3f);
    Step();
    // A script's value arrives as it was given: -0.3 is not reduced by a dead zone as a stick's
    // would be.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f);
    ScriptedInput::ClearAxis("Horizontal");
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(InputTest, SubmitAndTheBackKeyComeFromKeyboardAndController) {
    InputFeed::GamepadAdded(3);
    struct Case {
        const char* what;
        SDL_Scancode key;
        GamepadButton pad;
        bool submit, back;
    };
    // Controller B and Start both act as the back key. Controller X is the counterexample: it does
    // neither, though its own button still reads as pressed.
    const Case cases[] = {
        {"Enter", SDL_SCANCODE_RETURN, GamepadButton::COUNT, true, false},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, GamepadButton::COUNT, true, false},
        {"controller A", SDL_SCANCODE_UNKNOWN, GamepadButton::A, true, false},
        {"Escape", SDL_SCANCODE_ESCAPE, GamepadButton::COUNT, false, true},
        {"controller B", SDL_SCANCODE_UNKNOWN, GamepadButton::B, false, true},
        {"controller Start", SDL_SCANCODE_UNKNOWN, GamepadButton::START, false, true},
        {"controller X", SDL_SCANCODE_UNKNOWN, GamepadButton::X, false, false},
    };
    for (const Case& c : cases) {
        if (c.key != SDL_SCANCODE_UNKNOWN) Key(c.key, true);
        if (c.pad != GamepadButton::COUNT) InputFeed::GamepadButton(3, c.pad, true);
        Step();
        EXPECT_EQ(Input::GetButtonDown("Submit"), c.submit) << c.what;
        // "Cancel" and the back key have to agree in each row, as they are two ways of asking the
        // same thing.
        EXPECT_EQ(Input::GetKeyDown(Input::BACK_KEY), c.back) << c.what;
        EXPECT_EQ(Input::GetButtonDown("Cancel"), c.back) << c.what;
        if (c.pad != GamepadButton::COUNT) {
            EXPECT_TRUE(Input::GetGamepadButtonDown(c.pad)) << c.what;
        }
        if (c.key != SDL_SCANCODE_UNKNOWN) Key(c.key, false);
        if (c.pad != GamepadButton::COUNT) InputFeed::GamepadButton(3, c.pad, false);
        // The second Step turns the release into an up edge and leaves nothing held for the next
        // row.
        Step();
        EXPECT_EQ(Input::GetButtonUp("Submit"), c.submit) << c.what;
        EXPECT_EQ(Input::GetKeyUp(Input::BACK_KEY), c.back) << c.what;
    }

    // A controller unplugged while its button is held lets go of it.
    InputFeed::GamepadButton(3, GamepadButton::A, true);
    Step();
    EXPECT_TRUE(Input::GetButton("Submit"));
    // No release event will come from a controller that is gone, so removing it has to clear the
    // button.
    InputFeed::GamepadRemoved(3);
    Step();
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_EQ(Input::GamepadCount(), 0);
}

TEST_F(InputTest, PointerAndButtons) {
    ScriptedInput::SetPointerPosition({120.f, 40.f});
    ScriptedInput::PressMouseButton(0);
    Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(120.f, 40.f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A button number that nothing has pressed reads as up.
    EXPECT_FALSE(Input::GetMouseButton(7));

    // The real mouse moves on underneath, but the script's pointer wins until it lets go.
    InputFeed::MousePosition({5.f, 5.f});
    Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(120.f, 40.f));
    // Drops the script's pointer and its mouse button together, so the next frame shows the real
    // mouse's last position and the button coming up. That position was remembered while the
    // script was in charge.
    ScriptedInput::ReleaseAll();
    Step();
    EXPECT_EQ(Input::MousePosition(), Vector2(5.f, 5.f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    // Lists the touches as pairs of finger number and phase, in the order in which Input reports
    // them.
    auto phases = [] {
        std::vector<std::pair<int, TouchPhase>> seen;
        for (const Touch& t : Input::Touches()) seen.emplace_back(t.fingerId, t.phase);
        return seen;
    };
    using P = TouchPhase;
    ScriptedInput::BeginTouch(10, {100.f, 100.f});
    Step();
    // The script's id 10 becomes finger 0: touches get small numbers of their own, and 11 becomes
    // finger 1 below.
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::BEGAN}}));
    ScriptedInput::BeginTouch(11, {300.f, 100.f});
    ScriptedInput::MoveTouch(10, {110.f, 95.f});
    Step();
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::MOVED}, {1, P::BEGAN}}));
    // The movement since the last frame: (110 - 100, 95 - 100) = (10, -5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10.f, -5.f));
    ScriptedInput::EndTouch(10);
    Step();
    // An ended touch stays in the list for one frame so that the game can see it end, and is gone
    // after the next Step.
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::ENDED}, {1, P::STATIONARY}}));
    Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    // GetTouch takes a place in the list, not a finger number. With finger 0 gone, place 0 holds
    // finger 1, which keeps its number.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    // A tap between two frames begins in one and ends in the next; its number is free again.
    ScriptedInput::BeginTouch(12, {5.f, 5.f});
    ScriptedInput::EndTouch(12);
    Step();
    // The new touch takes the free number 0 and is listed before finger 1, although that one is
    // older. Its end waits a frame, so the game never misses the beginning.
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::BEGAN}, {1, P::STATIONARY}}));
    Step();
    EXPECT_EQ(phases(), (std::vector<std::pair<int, P>>{{0, P::ENDED}, {1, P::STATIONARY}}));
}

TEST_F(InputTest, KeyboardEventsMapToKeysByPosition) {
    struct Case {
        SDL_Scancode code;
        KeyCode key;
    };
    // Samples from the ends of the letter and digit ranges, plus keys outside them. The system's
    // back key, SDL_SCANCODE_AC_BACK, arrives as ESCAPE.
    const Case cases[] = {{SDL_SCANCODE_A, KeyCode::A},
                          {SDL_SCANCODE_Z, KeyCode::Z},
                          {SDL_SCANCODE_0, KeyCode::ALPHA0},
                          {SDL_SCANCODE_9, KeyCode::ALPHA9},
                          {SDL_SCANCODE_F12, KeyCode::F12},
                          {SDL_SCANCODE_LEFT, KeyCode::LEFT_ARROW},
                          {SDL_SCANCODE_AC_BACK, KeyCode::ESCAPE},
                          {SDL_SCANCODE_LSHIFT, KeyCode::LEFT_SHIFT}};
    for (const Case& c : cases) {
        Key(c.code, true);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.code);
        Key(c.code, false);
        // Lets the release take effect, so the next row starts with no key down.
        Step();
    }
    // Key repeats of a held key are no new presses.
    Key(SDL_SCANCODE_SPACE, true);
    Step();
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
    repeat.key.repeat = 1;
    InputEvents::Handle(repeat);
    Key(SDL_SCANCODE_SPACE, false);
    Step();
    // Had the repeat counted as a press, this frame would show a down edge beside the up edge.
    EXPECT_EQ(Space(), (Frame{false, false, true}));
}

}  // namespace
}  // namespace rotavo::test
