/*
 * Checks scripted input from its JSON text to what the game reads. The parse tests look at the
 * sorted steps, the key names and the error messages without running an engine. The player tests
 * hand a parsed script to an InputScriptPlayer inside an engine, step it frame by frame and read
 * the result through Input. Scripted input is static state that outlives the engine, so the
 * fixture releases it when a test ends.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

TEST(InputScriptParseTest, ReadsEveryKindOfStepInTimeOrder) {
    std::string error;
    // The steps are written out of order on purpose, with three sharing the time 5, to show both
    // the sorting and what happens to ties.
    std::optional<InputScript> script = InputScript::Parse(R"([
        {"at": 5, "click": {"text": "PLAY"}},
        {"at": 1.0, "key": "escape"},
        {"at": 2.0, "hold": "Down", "for": 3.5},
        {"at": 4.0, "axis": "Horizontal", "value": -1, "for": 2},
        {"at": 5, "click": {"path": "Menu/Play"}},
        {"at": 5, "click": [640, 360]}
    ])",
                                                           error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 6u);
    std::vector<size_t> order;
    for (const InputStep& step : script->steps) order.push_back(step.index);
    // An index is the step's place in the written list, counted from 0. Times 1, 2 and 4 come
    // first (indices 1, 2, 3); the three steps at 5 keep their written order (0, 4, 5).
    EXPECT_EQ(order, (std::vector<size_t>{1, 2, 3, 0, 4, 5}));
    EXPECT_EQ(std::get<InputStep::Tap>(script->steps[0].action).key, KeyCode::ESCAPE);
    auto hold = std::get<InputStep::Hold>(script->steps[1].action);
    EXPECT_EQ(hold.key, KeyCode::DOWN_ARROW);
    EXPECT_DOUBLE_EQ(hold.seconds, 3.5);
    auto axis = std::get<InputStep::Axis>(script->steps[2].action);
    EXPECT_EQ(axis.name, "Horizontal");
    EXPECT_FLOAT_EQ(axis.value, -1.f);
    // A click target describes itself by its kind and value, which tells the three forms of
    // "click" apart.
    EXPECT_EQ(std::get<ClickTarget>(script->steps[3].action).Describe(), "text \"PLAY\"");
    EXPECT_EQ(std::get<ClickTarget>(script->steps[4].action).Describe(), "path \"Menu/Play\"");
    EXPECT_EQ(std::get<ClickTarget>(script->steps[5].action).Describe(), "point [640, 360]");
}

TEST(InputScriptParseTest, KeysGoByTheirNamesInAnyCase) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Several names may lead to one key: "up" and "UpArrow", "Return" and "Enter", "3" and
    // "Alpha3". "None" gives no key, just like an unknown or empty name, so a script cannot press
    // it.
    const Case cases[] = {
        {"A", KeyCode::A},
        {"space", KeyCode::SPACE},
        {"UpArrow", KeyCode::UP_ARROW},
        {"up", KeyCode::UP_ARROW},
        {"Return", KeyCode::RETURN},
        {"Enter", KeyCode::RETURN},
        {"F12", KeyCode::F12},
        {"Alpha3", KeyCode::ALPHA3},
        {"3", KeyCode::ALPHA3},
        {"BackQuote", KeyCode::BACKQUOTE},
        {"None", std::nullopt},
        {"Jump", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
}

TEST(InputScriptParseTest, AMalformedScriptNamesTheStepAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Steps are numbered from 0, so the bad second entry of a list is reported as step 1. A script
    // that is not a list has no step to name. Two actions in one step are refused with the same
    // message as none at all.
    const Case cases[] = {
        {R"({"at": 1, "key": "A"})", "the script must be a JSON array of steps"},
        {R"([{"at": 1, "key": "A"}, 3])", "step 1: a step must be an object"},
        {R"([{"key": "A"}])", "step 0: \"at\" is missing"},
        {R"([{"at": -1, "key": "A"}])", "step 0: \"at\" must be a number of seconds, 0 or more"},
        {R"([{"at": "soon", "key": "A"}])",
         "step 0: \"at\" must be a number of seconds, 0 or more"},
        {R"([{"at": 1}])",
         "step 0: a step needs exactly one of \"key\", \"hold\", \"axis\", \"click\""},
        {R"([{"at": 1, "key": "A", "hold": "B", "for": 1}])",
         "step 0: a step needs exactly one of \"key\", \"hold\", \"axis\", \"click\""},
        {R"([{"at": 1, "key": "Jump"}])", "step 0: unknown key \"Jump\""},
        {R"([{"at": 1, "key": 4}])", "step 0: \"key\" must name a key"},
        {R"([{"at": 1, "hold": "A"}])", "step 0: \"for\" is missing"},
        {R"([{"at": 1, "axis": "Horizontal", "value": 2, "for": 1}])",
         "step 0: \"value\" must be a number from -1 to 1"},
        {R"([{"at": 1, "axis": "", "value": 1, "for": 1}])", "step 0: \"axis\" must name an axis"},
        {R"([{"at": 1, "click": [1]}])",
         "step 0: \"click\" as a list must be [x, y] in window pixels"},
        {R"([{"at": 1, "click": {"text": ""}}])",
         "step 0: \"click\" \"text\" must be a text that is not empty"},
        {R"([{"at": 1, "click": {"name": "PLAY"}}])",
         "step 0: \"click\" must be {\"text\": ...}, {\"path\": ...} or [x, y]"},
    };
    for (const Case& c : cases) {
        // A new string for each case keeps a message from an earlier case from passing for this
        // one.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Parse("[{\"at\": 1,", error));
    // Text that is not JSON has no steps yet, so the error gives a position instead. Just its
    // start is compared, which leaves the rest of the wording free.
    EXPECT_TRUE(error.starts_with("line 1, column")) << error;
}

// The player goes first, as the program adds it, so a step's input reads in the frame it falls
// due.
class InputScriptPlayerTest : public EngineTest {
protected:
    // No modules are asked for here because Play has to add the player before the others.
    InputScriptPlayerTest() : EngineTest(Modules::NONE) {}
    // A test may end while a key or axis is still held by the script; without this the next test
    // would start with it held.
    ~InputScriptPlayerTest() override { ScriptedInput::ReleaseAll(); }

    // Parses the text, gives the script to a new player and then adds the remaining modules behind
    // it. Without a resolver the player gets an empty function, which is enough for scripts
    // without clicks.
    void Play(const std::string& text, InputScriptPlayer::ClickResolver resolver = {}) {
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        engine.AddModule(
            std::make_unique<InputScriptPlayer>(std::move(*script), std::move(resolver)));
        EngineSetup{.headless = true, .render = false, .fullscreen = {}}.AddModules(engine);
    }
    // The game time of every frame, from the next on, in which `held` reads true.
    std::vector<int> FramesWhere(bool (*held)(), int frames) {
        // Frames count from 1 at the first Step of this call. `held` is asked after each Step, so
        // it sees the state of the frame just run. It is a plain function pointer, so a lambda
        // passed here cannot capture anything.
        std::vector<int> found;
        for (int frame = 1; frame <= frames; ++frame) {
            Step();
            if (held()) found.push_back(frame);
        }
        return found;
    }
};

// At 60 frames a second: frame 60 is the first at or after one second.
TEST_F(InputScriptPlayerTest, ATapIsDownForOneFrame) {
    Play(R"([{"at": 1.0, "key": "Space"}])");
    auto frames = FramesWhere([] { return Input::GetKey(KeyCode::SPACE); }, 120);
    ASSERT_EQ(frames.size(), 1u);
    // The tolerance is one and a half frames, so frames 59, 60 and 61 pass.
    EXPECT_NEAR(frames[0] / 60.0, 1.0, 1.5 / 60.0);
}

// A paused game stops scaled time; the script must still be able to press the key that resumes.
TEST_F(InputScriptPlayerTest, PlaysOnWhileTheGameIsPaused) {
    Play(R"([{"at": 0.5, "key": "Escape"}])");
    // With a scale of 0 the scaled clock stands still, so a player that followed it would never
    // reach 0.5 seconds.
    Time::SetTimeScale(0.f);
    auto frames = FramesWhere([] { return Input::GetKeyDown(KeyCode::ESCAPE); }, 60);
    // The time scale is static too and is put back before the result is checked.
    Time::SetTimeScale(1.f);
    EXPECT_EQ(frames.size(), 1u);
}

TEST_F(InputScriptPlayerTest, AHoldAndAnAxisLastTheirSeconds) {
    Play(R"([{"at": 0.5, "hold": "Down", "for": 1.0},
             {"at": 0.5, "axis": "Vertical", "value": 0.5, "for": 0.5}])");
    auto down = FramesWhere([] { return Input::GetKey(KeyCode::DOWN_ARROW); }, 180);
    ASSERT_FALSE(down.empty());
    EXPECT_NEAR(down.front() / 60.0, 0.5, 1.5 / 60.0);
    // Both end frames count, hence the + 1: down from frame 30 to frame 89 is 60 frames, or one
    // second.
    EXPECT_NEAR((down.back() - down.front() + 1) / 60.0, 1.0, 1.5 / 60.0);
    // The held arrow (-1) outweighs the script's axis once the axis lets go.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(InputScriptPlayerTest, AClickPressesAndReleasesAtTheResolvedPoint) {
    // Collects the names the player asks for, in order, to show when and how often the resolver is
    // called.
    std::vector<std::string> asked;
    Play(R"([{"at": 0, "click": {"text": "Missing"}}, {"at": 0.1, "click": {"text": "PLAY"}}])",
         [&](const ClickTarget& target, std::string& error) -> std::optional<Vector2> {
             asked.push_back(target.name);
             if (target.name == "PLAY") return Vector2{100, 200};
             error = "nothing shows it";
             return std::nullopt;
         });
    auto pressed = FramesWhere([] { return Input::GetMouseButton(0); }, 30);
    // Thirty frames are half a second, well past both steps. The target that could not be found is
    // asked for once and not tried again, and it does not stop the step after it.
    EXPECT_EQ(asked, (std::vector<std::string>{"Missing", "PLAY"}));
    EXPECT_EQ(pressed.size(), 1u);
    // The pointer stays at the clicked point after the button has come up.
    EXPECT_EQ(Input::MousePosition(), (Vector2{100, 200}));
}

}  // namespace
}  // namespace rotavo::test
