/*
 * Checks the listing of visible UI elements and the scripted clicks that find their targets
 * through it. The fixture builds a small menu and counts the clicks on PLAY and QUIT. Play parses
 * a JSON script, hands it to a player module in the engine and runs one second of frames, while a
 * log sink collects the errors. The tests compare the listing, the click counts and the error
 * messages.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Logger.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInspector.h"

namespace rotavo::platform::ui {
// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of
// UiElementInfo. A failed comparison then shows the fields in readable form.
void PrintTo(const UiElementInfo& e, std::ostream* out) {
    *out << "{" << e.path << ", \"" << e.text << "\", " << e.interactable << ", " << e.selected
         << "}";
}
}  // namespace rotavo::platform::ui

namespace rotavo::test {
namespace {

using namespace platform;
using ui::UiElementInfo;

// A menu, in drawing order: PLAY left of the centre (screen 340..540 x 320..400) with its label,
// QUIT right of it (740..940), a hidden OPTIONS button, and a title added last.
class UiInspectorTest : public UiTest {
protected:
    // The member initializers have already made the canvas and the three buttons when this body
    // runs, which is why the title comes last in the drawing order.
    UiInspectorTest() {
        MakeEventSystem();
        MakeLabel("Title", canvas, {0, 200}, "Rescue the crew");
        MakeLabel("Label", play, {0, 0}, "PLAY");
        quit.AddListener([this] { ++quitClicks; });
        play.AddListener([this] { ++playClicks; });
        hidden.gameObject().SetActive(false);
        Step();  // laid out
    }

    static ui::Text& MakeLabel(const std::string& name, Component& parent, Vector2 position,
                               const std::string& content) {
        auto& text = MakeElement(name, parent, position, {300, 40}).AddComponent<ui::Text>();
        text.text = content;
        // A label does not catch the pointer, so a click on it reaches the button below.
        text.raycastTarget = false;
        return text;
    }

    // Plays the script to its end, noting what it logs.
    void Play(const std::string& text) {
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(text, error);
        // A failure here leaves only Play; the test that called it goes on to its own checks.
        ASSERT_TRUE(script) << error;
        // ClickPoint is what turns a text or path in the script into a position to click.
        engine.AddModule(
            std::make_unique<InputScriptPlayer>(std::move(*script), &ui::UiInspector::ClickPoint));
        Logger::Sink previous = Logger::SetSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) errors.emplace_back(message);
        });
        // Longer than the scripts need: their last step is at 0.7 s.
        StepSeconds(1.0);
        // The sink holds this fixture's address, so it must not stay installed after the test.
        Logger::SetSink(previous);
    }

    ui::Canvas& canvas = MakeCanvas("Menu");
    ui::Button& play = MakeButton("Play", canvas, {-200, 0});
    ui::Button& quit = MakeButton("Quit", canvas, {200, 0});
    ui::Button& hidden = MakeButton("Options", canvas, {0, -200});
    int playClicks = 0, quitClicks = 0;
    std::vector<std::string> errors;
};

// The hidden Options button is missing. PLAY's label is not listed by itself but gives its text to
// the button, QUIT has no label and so no text, and the title is listed for its text although it
// cannot be clicked.
TEST_F(UiInspectorTest, ListsWhatIsDrawnThatShowsTextOrCanBeClicked) {
    quit.interactable = false;
    play.Select();
    EXPECT_EQ(ui::UiInspector::VisibleElements(),
              (std::vector<UiElementInfo>{{"Menu/Play", "PLAY", true, true},
                                          {"Menu/Quit", "", false, false},
                                          {"Menu/Title", "Rescue the crew", false, false}}));
}

// PLAY is clicked once by text, whatever the case of the letters, and once through the path of its
// label, which leads to the button around it. QUIT is clicked once by path and once by pixel.
TEST_F(UiInspectorTest, AScriptClicksByTextPathAndWindowPixel) {
    // Window pixels run from the top-left: QUIT's centre is screen (840, 360).
    Play(R"([{"at": 0.1, "click": {"text": "play"}},
             {"at": 0.3, "click": {"path": "Menu/Quit"}},
             {"at": 0.5, "click": {"path": "Menu/Play/Label"}},
             {"at": 0.7, "click": [840, 360]}])");
    EXPECT_EQ(playClicks, 2);
    EXPECT_EQ(quitClicks, 2);
    // The message is built only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first four steps fail: a hidden button, a text that no clickable element shows, a button
// that is not interactable and a path that does not exist. The click of the fifth step must still
// arrive.
TEST_F(UiInspectorTest, AStepNamingNothingClickableIsLoggedAndTheScriptGoesOn) {
    quit.interactable = false;
    Play(R"([{"at": 0.1, "click": {"text": "Options"}},
             {"at": 0.2, "click": {"text": "Rescue"}},
             {"at": 0.3, "click": {"path": "Menu/Quit"}},
             {"at": 0.4, "click": {"path": "Menu/Nothing"}},
             {"at": 0.5, "click": {"text": "PLAY"}}])");
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(quitClicks, 0);
    // Each message gives the step's index, counted from 0, its time and the reason, in script
    // order.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Input script step 0 (at 0.1 s): nothing to click at text \"Options\": no "
                  "visible, interactable UI element shows that text",
                  "Input script step 1 (at 0.2 s): nothing to click at text \"Rescue\": no "
                  "visible, interactable UI element shows that text",
                  "Input script step 2 (at 0.3 s): nothing to click at path \"Menu/Quit\": the "
                  "element cannot be clicked",
                  "Input script step 3 (at 0.4 s): nothing to click at path \"Menu/Nothing\": no "
                  "visible UI element has that path"}));
}

}  // namespace
}  // namespace rotavo::test
