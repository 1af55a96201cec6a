#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

// The oil rig on a fresh data folder, its intro drive skipped with Enter after a second.
class MissionDisplayRun : public ::testing::Test {
protected:
    MissionDisplayRun() { std::ofstream(script) << R"([{"at": 1.0, "key": "Return"}])"; }

    // The texts the level's mission display shows at the end of a 5-second run, by element.
    nlohmann::json PanelTexts() const {
        GameRunOptions options;
        options.dataDir = data.Path();
        GameRun run = RunGame(
            "--scene testscene --headless --frames 300 --seed 1 --input '" + script.string() + "'",
            options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        nlohmann::json summary = LastJsonLine(run.output);
        nlohmann::json texts = nlohmann::json::object();
        if (!summary.is_object()) return texts;
        for (const nlohmann::json& element : summary["ui"]) {
            const std::string path = element["path"];
            if (path.starts_with("MissionDisplay/")) texts[path] = element["text"];
        }
        return texts;
    }

    TempFolder root;
    TempFolder data;
    const std::filesystem::path script = root / "skip-intro.json";
};

TEST_F(MissionDisplayRun, TheFirstStageAnnouncesANewMissionAndTheNextRunRemindsOfIt) {
    nlohmann::json first = PanelTexts();
    const std::string panel = "MissionDisplay/Panels/NewMissionPanel/";
    EXPECT_EQ(first.value(panel + "Title", ""), "NEW MISSION") << first.dump();
    EXPECT_EQ(first.value(panel + "Footer", ""), "REWARD: 5 COINS") << first.dump();
    const std::string mission = first.value(panel + "Mission", "");
    EXPECT_FALSE(mission.empty()) << first.dump();

    // The mission was saved: the next run's first stage shows it again, untouched.
    nlohmann::json second = PanelTexts();
    const std::string status = "MissionDisplay/Panels/MissionStatusPanel/";
    EXPECT_EQ(second, nlohmann::json({{status + "Mission", mission},
                                      {status + "Title", "MISSION"},
                                      {status + "Footer", "0% DONE"}}));
}

}  // namespace
}  // namespace rotavo::test
