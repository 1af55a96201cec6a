#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using Json = nlohmann::json;

constexpr const char* SURVIVAL_PLAY =
    "Canvas/LevelSelectDialog/Dialogs/SurvivalDialog/Available/PlayButton";

// The survival arena played by the executable, on a data folder of its own.
class SurvivalRunTest : public ::testing::Test {
protected:
    GameRun Run(const std::string& arguments) {
        GameRunOptions options;
        options.dataDir = data.Path();
        return RunGame(arguments, options);
    }

    TempFolder root;
    TempFolder data;
};

TEST_F(SurvivalRunTest, TheHangarsLevelDialogLeadsIntoTheArena) {
    // Enter opens the levels; survival is no longer "coming soon" and its PLAY flies there.
    std::ofstream(root / "script.json", std::ios::binary)
        << R"([{"at": 0.5, "key": "Return"}, {"at": 1.0, "click": {"path": ")" << SURVIVAL_PLAY
        << R"("}}])";
    GameRun run = Run("--headless --scene selectrotavo --frames 600 --input '" +
                      (root / "script.json").string() + "'");
    Json summary = ScriptedRunSummary(run);
    EXPECT_EQ(summary["scene"], "survival") << run.output;
    EXPECT_EQ(summary["level"], "SURVIVAL");
    EXPECT_EQ(summary["stage"], 1);
    EXPECT_TRUE(summary.contains("timeSurvived"));
}

TEST_F(SurvivalRunTest, TheAutopilotsRunReportsTheTimeSurvivedAndEndsWellAtTheCrash) {
    GameRun run = Run("--headless --autopilot --scene survival --stages 1 --frames 900 --seed 2");
    Json summary = LastJsonLine(run.output);
    ASSERT_TRUE(summary["timeSurvived"].is_number()) << run.output;
    double survived = summary["timeSurvived"].get<double>();
    EXPECT_GT(survived, 5.0) << "the pilot keeps out of the way";
    EXPECT_EQ(summary["stagesCleared"], 0);
    // There are no stages to clear: a run played to its crash is a run done.
    bool crashed = summary["levelState"] == "DEAD";
    EXPECT_EQ(run.exitCode, crashed ? 0 : 1) << summary["levelState"];
    if (!crashed) {
        EXPECT_NEAR(survived, 900 / 60.0 - 2.0, 0.5) << "running since the greeting";
    }
}

}  // namespace
}  // namespace rotavo::test
