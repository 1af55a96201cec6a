/*
 * Starts the real game as a new player and follows it from the splash screen through the consent
 * dialog to the menu, the tutorial and the settings. Run plays a script and returns the summary of
 * the final state, at 60 frames to the simulated second. The runs of one test share a data folder,
 * so a second Run acts as a restart by the same player.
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

// A new player's start, headless, from the splash screen on, with a data folder of their own.
class MainMenuEndToEndTest : public ::testing::Test {
protected:
    // The default script is an empty list of steps, for runs that only watch.
    nlohmann::json Run(const std::string& arguments, const std::string& script = "[]") {
        std::ofstream(scriptFile, std::ios::binary) << script;
        GameRun run = RunGame("--headless --seed 1 --data-dir '" + data.string() + "' --input '" +
                              scriptFile.string() + "' " + arguments);
        return ScriptedRunSummary(run);
    }
    // Reads what the last run left on disk, so call it after Run.
    nlohmann::json Preferences() const {
        std::ifstream file(data / "preferences.json");
        return nlohmann::json::parse(file, nullptr, false);
    }

    TempFolder root;
    const std::filesystem::path data = root / "data";
    const std::filesystem::path scriptFile = root / "script.json";
};

TEST_F(MainMenuEndToEndTest, TheGameOpensOnTheSplashAndThenAsksForConsent) {
    // Five seconds, enough for the splash to give way to the menu without any input.
    nlohmann::json summary = Run("--frames 300");
    EXPECT_EQ(summary["startScene"], "splash");
    EXPECT_EQ(summary["scene"], "menutest");
    EXPECT_EQ(UiElement(summary, "MenuCanvas/GDPRDialog/Panel/Buttons/Yes")["interactable"], true)
        << summary["ui"].dump();
    EXPECT_EQ(UiElement(summary, "MenuCanvas/Buttons/Play")["interactable"], false)
        << "the menu waits behind the dialog";
}

TEST_F(MainMenuEndToEndTest, AcceptingAndPlayingLandsANewPlayerInTheTutorialWithTheMouseOrTheKeys) {
    struct Case {
        const char* how;
        const char* script;
    };
    const Case cases[] = {
        {"mouse",
         R"([{"at": 4.0, "click": {"text": "YES"}}, {"at": 6.0, "click": {"text": "PLAY"}}])"},
        // Enter takes the consent dialog's preselected yes; on the menu the first Enter shows the
        // focus on PLAY and the second presses it.
        {"keys", R"([{"at": 4.0, "key": "Return"}, {"at": 6.0, "key": "Return"},
                     {"at": 6.3, "key": "Return"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Without this the second case would start with what the first one stored and no longer be
        // a new player. Removing a folder that does not exist yet is no error.
        std::filesystem::remove_all(data);
        nlohmann::json summary = Run("--frames 720", c.script);
        EXPECT_EQ(summary["scene"], "tutorial");
        EXPECT_EQ(summary["level"], "OIL_RIG");
    }
}

TEST_F(MainMenuEndToEndTest, MusicSwitchedOffInTheSettingsStaysOffAfterARestart) {
    // The toggle is clicked by its path because its text, ON or OFF, can also be that of the Sound
    // toggle.
    Run("--frames 540", R"([{"at": 4.0, "click": {"text": "YES"}},
        {"at": 6.0, "click": {"text": "SETTINGS"}},
        {"at": 8.0, "click": {"path": "SettingsCanvas/Panel/Music/Toggle"}}])");
    // Off is kept as a volume of -80.0, not as a flag.
    EXPECT_EQ(Preferences()["floats"]["MusicVolume"], -80.0) << Preferences().dump();

    // Opens the settings scene directly, so the state shown can only come from the stored
    // preferences.
    nlohmann::json summary = Run("--scene configuremenu --frames 30");
    EXPECT_EQ(UiElement(summary, "SettingsCanvas/Panel/Music/Toggle")["text"], "OFF");
    // The Sound toggle was not touched and must not follow the music.
    EXPECT_EQ(UiElement(summary, "SettingsCanvas/Panel/Sound/Toggle")["text"], "ON");
}

}  // namespace
}  // namespace rotavo::test
