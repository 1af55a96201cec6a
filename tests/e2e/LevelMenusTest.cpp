/*
 * Plays the oil rig level in the real game with timed key presses and clicks, then checks the
 * pause, help, continue and results menus. Each test hands a script and a frame count to Play and
 * reads the JSON summary of the state in which the run ended. The frame count thus picks the
 * moment that is checked: 60 frames make one simulated second, so 660 frames stop at 11 s.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

// The oil rig played headless from a fresh data folder (no coins) by an input script.
class LevelMenusTest : public ::testing::Test {
protected:
    // Every call is a new run from the start of the level, not a continuation of the last one. The
    // extra arguments go at the end of the command line.
    nlohmann::json Play(const std::string& script, int frames, const std::string& extra = "") {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game starts; a second call replaces the first script.
        std::ofstream(scriptFile, std::ios::binary) << script;
        GameRun run =
            RunGame("--headless --scene testscene --seed 1 --frames " + std::to_string(frames) +
                    " --input '" + scriptFile.string() + "' " + extra);
        return ScriptedRunSummary(run);
    }

    // Off the start deck, then down into the sea.
    static constexpr const char* DROWN = R"([{"at": 0.5, "hold": "Up", "for": 1.0},
        {"at": 0.5, "hold": "Left", "for": 3.0}, {"at": 3.5, "hold": "Down", "for": 8.0}])";

    // Declared before scriptFile, whose initializer uses it.
    TempFolder root;
    const std::filesystem::path scriptFile = root / "script.json";
};

TEST_F(LevelMenusTest, TheBackKeyPausesWithThePlayButtonSelected) {
    nlohmann::json summary = Play(R"([{"at": 10.0, "key": "Escape"}])", 660);
    EXPECT_EQ(summary["levelState"], "PAUSED");
    EXPECT_EQ(summary["menuState"], "PAUSE_MENU");
    // The whole element is compared, so its text and both flags have to match.
    EXPECT_EQ(UiElement(summary, "MenuCanvas/PauseMenu/Dialog/HorizontalButtons/PlayButton"),
              nlohmann::json::parse(
                  R"({"path": "MenuCanvas/PauseMenu/Dialog/HorizontalButtons/PlayButton",
                  "text": "PLAY", "interactable": true, "selected": true})"));
    // An element that is not shown is missing from the summary's list, and UiElement then gives
    // null.
    EXPECT_TRUE(UiElement(summary, "MenuCanvas/Hud/PauseButton").is_null()) << "the HUD is hidden";
}

// Help and back with the keyboard alone: the selection moves to HELP, the overlay's CLOSE returns
// to the pause menu, whose PLAY resumes.
TEST_F(LevelMenusTest, TheKeyboardWalksThePauseMenuTheHelpAndBack) {
    // Three steps right go from PLAY to HELP. The Enter at 11.2 s opens the overlay, the one at
    // 11.6 s presses CLOSE and the one at 12.0 s presses PLAY; the run ends a third of a second
    // later.
    nlohmann::json summary = Play(R"([{"at": 10.0, "key": "Escape"}, {"at": 10.5, "key": "Right"},
        {"at": 10.7, "key": "Right"}, {"at": 10.9, "key": "Right"}, {"at": 11.2, "key": "Return"},
        {"at": 11.6, "key": "Return"}, {"at": 12.0, "key": "Return"}])",
                                  740);
    EXPECT_EQ(summary["levelState"], "RUNNING");
    EXPECT_EQ(summary["menuState"], "HUD");

    // The same keys without the last two, ending at about 11.7 s, show that the overlay really was
    // open in between.
    summary = Play(R"([{"at": 10.0, "key": "Escape"}, {"at": 10.5, "key": "Right"},
        {"at": 10.7, "key": "Right"}, {"at": 10.9, "key": "Right"}, {"at": 11.2, "key": "Return"}])",
                   700);
    EXPECT_EQ(summary["levelState"], "PAUSED");
    EXPECT_EQ(summary["menuState"], "TUTORIAL");
    EXPECT_EQ(UiElement(summary, "MenuCanvas/Tutorial/Dialog/Close")["selected"], true);
}

// The control style chosen in the help overlay with the keyboard alone: kept in the preferences,
// and the focus lands on CLOSE when the choice row goes.
TEST_F(LevelMenusTest, TheHelpOverlayKeepsTheControlStyleChosenWithTheKeys) {
    // A folder of the test's own, so the preferences can be read once the game has ended.
    const std::filesystem::path data = root / "data";
    // Up leaves CLOSE for the choice row, Right moves along it to the joystick and Enter chooses
    // it.
    nlohmann::json summary = Play(R"([{"at": 10.0, "key": "Escape"}, {"at": 10.5, "click":
        {"text": "HELP"}}, {"at": 11.0, "key": "Up"}, {"at": 11.2, "key": "Right"},
        {"at": 11.5, "key": "Return"}])",
                                  720, "--data-dir '" + data.string() + "'");
    EXPECT_EQ(summary["menuState"], "TUTORIAL");
    EXPECT_TRUE(UiElement(summary, "MenuCanvas/Tutorial/Dialog/ControlStyle/Joystick").is_null());
    EXPECT_EQ(UiElement(summary, "MenuCanvas/Tutorial/Dialog/Close")["selected"], true);
    std::ifstream preferences(data / "preferences.json");
    nlohmann::json stored = nlohmann::json::parse(preferences, nullptr, false);
    // The choice is stored as a number among the floats, not as a boolean.
    EXPECT_EQ(stored["floats"]["VirtualJoystickEnabled"], 1.0) << stored.dump();
}

TEST_F(LevelMenusTest, DrowningOffersAContinueWithItsCountdown) {
    // The last hold of the script ends at 11.5 s and the run at 15 s, while the offer is still
    // open.
    nlohmann::json summary = Play(DROWN, 900);
    EXPECT_EQ(summary["levelState"], "CONTINUE");
    EXPECT_EQ(summary["menuState"], "CONTINUE_MENU");
    nlohmann::json coins =
        UiElement(summary, "MenuCanvas/ContinueMenu/HorizontalButtons/CoinContinue");
    EXPECT_EQ(coins["text"], "CONTINUE 5");
    EXPECT_EQ(coins["interactable"], false) << "a fresh player has no coins";
    // The video needs no coins, so this way on stays open to a player who has none.
    EXPECT_EQ(UiElement(summary,
                        "MenuCanvas/ContinueMenu/HorizontalButtons/VideoContinue")["interactable"],
              true);
}

TEST_F(LevelMenusTest, AnOfferLeftToRunOutShowsTheResults) {
    // The same drowning watched until about 26.7 s, by which time the countdown has run out with
    // no button pressed.
    nlohmann::json summary = Play(DROWN, 1600);
    EXPECT_EQ(summary["levelState"], "DEAD");
    EXPECT_EQ(summary["menuState"], "FINISHED_MENU");
    EXPECT_EQ(UiElement(summary, "MenuCanvas/FinishedMenu/Dialog/Stats/Score")["text"], "SCORE 0");
    EXPECT_EQ(
        UiElement(summary, "MenuCanvas/FinishedMenu/Dialog/ButtonHolder/PlayButton")["selected"],
        true);
}

TEST_F(LevelMenusTest, PlayingAgainFromTheResultsStartsOverAtStageOne) {
    // The last bracket closes the script's array; it is replaced by one more step and a new
    // bracket. The click at 27 s comes after the results have appeared. The run starts at stage 3
    // because a restart from stage 1 would look the same whether or not the stage was reset.
    nlohmann::json summary =
        Play(std::string(DROWN).replace(std::string(DROWN).rfind(']'), 1,
                                        R"(, {"at": 27.0, "click": {"text": "PLAY AGAIN"}}])"),
             1680, "--stage 3");
    EXPECT_EQ(summary["stage"], 1);
    EXPECT_EQ(summary["stagesCleared"], 0) << "starting over clears no stage";
    // The run ends at 28 s, one second after the click, when the new level is still starting.
    EXPECT_EQ(summary["levelState"], "STARTING_UP");
    EXPECT_EQ(summary["menuState"], "HUD");
    EXPECT_EQ(summary["scene"], "testscene");
}

}  // namespace
}  // namespace rotavo::test
