/*
 * Loads a playable scene with a controller plugged in and checks what single taps of pad buttons
 * and keys do in flight. The test steps frames until the level runs, then goes through a table of
 * cases, looking after each tap at whether the level paused and whether the tool action came on. A
 * paused level is resumed before the next case, so each tap meets a running one.
 */
#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputFeed.h"
#include "platform/input/ScriptedInput.h"
#include "progress/Constants.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

constexpr std::int32_t PAD = 5;
// The intro drive of a first stage takes about ten seconds.
constexpr int INTRO_FRAME_CAP = 30 * 60;

// The shipped oil rig, running, with a controller plugged in.
class PadControlsSceneTest : public EngineTest {
protected:
    PadControlsSceneTest() {
        // A fixed seed makes the random parts of the level repeat from run to run.
        Random::Shared().Seed(3);
        InputFeed::GamepadAdded(PAD);
    }
    // InputFeed is static, so the controller would otherwise stay plugged in for tests that
    // follow.
    ~PadControlsSceneTest() override { InputFeed::GamepadRemoved(PAD); }

    LogCapture log;  // the helicopter templates come with the flight model
};

struct ButtonCase {
    const char* what;
    KeyCode key;        // NONE: a pad button
    GamepadButton pad;  // COUNT: a key
    bool pauses;
    bool togglesTool;
};

TEST_F(PadControlsSceneTest, EachButtonDoesOneThingInFlight) {
    ASSERT_TRUE(SceneManager::LoadNow("testscene"));
    // Waits for the intro to end; the cap turns a level that never starts into a failed assertion
    // below instead of an endless loop.
    for (int frame = 0; frame < INTRO_FRAME_CAP && !LevelConfig::IsRunning(); ++frame) Step();
    LevelConfig* level = LevelConfig::instance.Get();
    ASSERT_TRUE(level && LevelConfig::IsRunning());
    GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    ASSERT_NE(helicopter, nullptr);
    auto* controls = helicopter->GetComponentInChildren<SimpleRotavoControls>();
    ASSERT_NE(controls, nullptr);

    const ButtonCase cases[] = {
        {"controller A", KeyCode::NONE, GamepadButton::A, false, true},
        {"controller Start", KeyCode::NONE, GamepadButton::START, true, false},
        {"controller B", KeyCode::NONE, GamepadButton::B, true, false},
        {"Escape", KeyCode::ESCAPE, GamepadButton::COUNT, true, false},
        {"Enter", KeyCode::RETURN, GamepadButton::COUNT, false, false},
        {"Space", KeyCode::SPACE, GamepadButton::COUNT, false, true},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that a toggle shows up as true whatever the case before did.
        controls->isActionActive = false;
        if (c.key != KeyCode::NONE) {
            // Press and release come before the same frame, so a tap shorter than a frame must
            // still count.
            ScriptedInput::PressKey(c.key);
            ScriptedInput::ReleaseKey(c.key);
        } else {
            InputFeed::GamepadButton(PAD, c.pad, true);
            InputFeed::GamepadButton(PAD, c.pad, false);
        }
        Step();
        EXPECT_EQ(level->levelState, c.pauses ? State::PAUSED : State::RUNNING);
        EXPECT_EQ(controls->isActionActive, c.togglesTool);
        if (level->levelState == State::PAUSED) level->Resume();
        Step();
    }
}

}  // namespace
}  // namespace rotavo::test
