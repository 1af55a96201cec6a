#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

namespace fs = std::filesystem;

// The game's content with a menu scene of its own: a countdown of the 10-second
// IN_GAME_CONTINUE_DIALOG timer, a START button that restarts it (and cannot be pressed while it
// runs) and a QUIT button.
class InputScriptTest : public ::testing::Test {
protected:
    InputScriptTest() {
        fs::copy(ROTAVO_SOURCE_CONTENT_DIR, content, fs::copy_options::recursive);
        fs::copy_file(fs::path(ROTAVO_TEST_FIXTURES) / "input-script/scenes/countdown.json",
                      content / "scenes/countdown.json");
    }

    GameRun Run(const std::string& script, const std::string& arguments) const {
        std::ofstream(scriptFile, std::ios::binary) << script;
        GameRunOptions options;
        options.environment = "ROTAVO_CONTENT_DIR='" + content.string() + "'";
        return RunGame("--headless --input '" + scriptFile.string() + "' " + arguments, options);
    }
    static bool Says(const GameRun& run, const std::string& text) {
        return run.output.find(text) != std::string::npos;
    }

    TempFolder root;
    const fs::path content = root / "content";
    const fs::path scriptFile = root / "script.json";
};

// The countdown runs on simulated time: clicked at about 1 s, it shows 7 s left at 4 s however
// fast the run went.
TEST_F(InputScriptTest, AScriptClicksAButtonAndTheSummaryListsTheUi) {
    GameRun run = Run(R"([{"at": 0.5, "click": {"text": "nothing like it"}},
                          {"at": 1.0, "click": {"text": "start"}}])",
                      "--scene countdown --frames 240");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Says(run,
                     "Input script step 0 (at 0.5 s): nothing to click at text \"nothing "
                     "like it\": no visible, interactable UI element shows that text"))
        << run.output;
    nlohmann::json summary = LastJsonLine(run.output);
    ASSERT_TRUE(summary.is_object()) << run.output;
    EXPECT_EQ(summary["scene"], "countdown");
    EXPECT_EQ(summary["startScene"], "countdown");
    EXPECT_EQ(summary["ui"], nlohmann::json::parse(R"([
        {"path": "MenuCanvas/Countdown", "text": "00:07", "interactable": false, "selected": false},
        {"path": "MenuCanvas/Start", "text": "START", "interactable": false, "selected": true},
        {"path": "MenuCanvas/Quit", "text": "QUIT", "interactable": true, "selected": false}])"))
        << summary.dump();
}

TEST_F(InputScriptTest, AMalformedScriptExitsWithTwoNamingTheFileTheStepAndTheReason) {
    GameRun run = Run(R"([{"at": 1, "key": "Escape"}, {"at": 2, "hold": "Jump", "for": 1}])",
                      "--scene countdown --frames 10");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_TRUE(Says(run, scriptFile.string() + ": step 1: unknown key \"Jump\"")) << run.output;
    EXPECT_TRUE(LastJsonLine(run.output).is_null()) << run.output;
}

}  // namespace
}  // namespace rotavo::test
