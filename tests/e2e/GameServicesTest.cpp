#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

constexpr const char* LIST = "MenuCanvas/GameServicesView/Panel/AchievementsPage/List/";

// A new player's runs of the game, headless from the splash screen on, in a data folder of their
// own: the main menu signs them in, so what they earn in play is kept for the next run.
class GameServicesEndToEndTest : public ::testing::Test {
protected:
    nlohmann::json Run(const std::string& arguments, const std::string& script) {
        std::ofstream(scriptFile, std::ios::binary) << script;
        GameRun run = RunGame("--headless --seed 1 --data-dir '" + data.string() + "' --input '" +
                              scriptFile.string() + "' " + arguments);
        return ScriptedRunSummary(run);
    }

    TempFolder root;
    const std::filesystem::path data = root / "data";
    const std::filesystem::path scriptFile = root / "script.json";
};

TEST_F(GameServicesEndToEndTest, AnAchievementEarnedInPlayShowsUnlockedAfterARestart) {
    // A returning player with four rescues behind them: the pilot's next one is the fifth,
    // "Getting Warmed Up".
    std::filesystem::create_directories(data);
    std::ofstream(data / "preferences.json", std::ios::binary)
        << R"({"floats": {}, "ints": {"stats.SAVES": 4}, "strings": {}})";
    nlohmann::json played =
        Run("--autopilot --stages 1 --frames 12000",
            R"([{"at": 4.0, "click": {"text": "YES"}}, {"at": 6.0, "click": {"text": "PLAY"}}])");
    ASSERT_EQ(played["stagesCleared"], 1) << played.dump();

    // The run went through the tutorial, so this start asks for the steering style first.
    nlohmann::json summary = Run("--frames 460", R"([{"at": 4.0, "click": {"text": "POINTING"}},
        {"at": 5.0, "click": {"text": "ACHIEVEMENTS"}}, {"at": 6.0, "click": {"text": ">"}}])");
    EXPECT_EQ(
        UiElement(summary, "MenuCanvas/GameServicesView/Panel/AchievementsPage/Summary")["text"],
        "1 OF 28 UNLOCKED")
        << summary["ui"].dump();
    std::string status =
        UiElement(summary, std::string(LIST) + "achievement_getting_warmed_up/Status")
            .value("text", "");
    EXPECT_EQ(status.rfind("UNLOCKED ", 0), 0u) << status;
    EXPECT_EQ(UiElement(summary, std::string(LIST) + "achievement_ace_pilot/Status")["text"],
              "LOCKED");

    // A damaged file costs its unlocks, not the game: it is kept aside and the view opens empty.
    std::ofstream(data / "achievements.json", std::ios::binary) << "{\"unlocked\": [";
    std::ofstream(data / "achievements.json.bak", std::ios::binary) << "damaged too";
    std::ofstream(scriptFile, std::ios::binary)
        << R"([{"at": 4.0, "click": {"text": "ACHIEVEMENTS"}}])";
    GameRun damaged = RunGame("--headless --seed 1 --frames 330 --data-dir '" + data.string() +
                              "' --input '" + scriptFile.string() + "'");
    EXPECT_NE(damaged.output.find("Unable to read the unlocked achievements"), std::string::npos)
        << damaged.output;
    summary = ScriptedRunSummary(damaged);
    EXPECT_EQ(
        UiElement(summary, "MenuCanvas/GameServicesView/Panel/AchievementsPage/Summary")["text"],
        "0 OF 28 UNLOCKED");
    EXPECT_TRUE(std::filesystem::exists(data / "achievements.json.damaged"));
}

}  // namespace
}  // namespace rotavo::test
