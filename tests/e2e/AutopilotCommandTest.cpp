#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"

namespace rotavo::test {
namespace {

struct PilotRun {
    GameRun run;
    nlohmann::json summary;
};

PilotRun RunPilot(const std::string& arguments) {
    PilotRun pilot{RunGame(arguments), nullptr};
    pilot.summary = LastJsonLine(pilot.run.output);
    return pilot;
}

// What a cleared run of `stages` stages from stage `first` on reports.
void ExpectCleared(const PilotRun& pilot, int first, int stages) {
    const nlohmann::json& summary = pilot.summary;
    EXPECT_EQ(pilot.run.exitCode, 0) << summary.dump();
    ASSERT_TRUE(summary.is_object()) << pilot.run.output;
    EXPECT_EQ(summary["stagesCleared"], stages);
    EXPECT_EQ(summary["stage"], first + stages);
    EXPECT_EQ(summary["levelState"], "FINISHED");
    EXPECT_EQ(summary["deaths"], 0);
    // Every stage before the fifteenth has one platform of two or three people, and a save
    // pays at least the stage number in coins.
    int saved = summary["saved"];
    EXPECT_GE(saved, 2 * stages);
    EXPECT_LE(saved, 3 * stages);
    EXPECT_GE(summary["coins"].get<int>(), saved * first);
    EXPECT_GT(summary["simSeconds"].get<double>(), 0.0);
    EXPECT_GT(summary["wallSeconds"].get<double>(), 0.0);
}

// Each seed in its own game at the same time: the runs are long under the sanitizers.
std::vector<PilotRun> RunSeeds(int first, int stages, const std::vector<int>& seeds) {
    std::vector<std::future<PilotRun>> runs;
    for (int seed : seeds)
        runs.push_back(std::async(std::launch::async, RunPilot,
                                  "--headless --no-render --autopilot --scene testscene --stage " +
                                      std::to_string(first) + " --stages " +
                                      std::to_string(stages) + " --seed " + std::to_string(seed)));
    std::vector<PilotRun> done;
    for (std::future<PilotRun>& run : runs) done.push_back(run.get());
    return done;
}

void ExpectEverySeedClears(int first, int stages, const std::vector<int>& seeds) {
    std::vector<PilotRun> runs = RunSeeds(first, stages, seeds);
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(seeds[i]));
        ExpectCleared(runs[i], first, stages);
    }
}

TEST(AutopilotCommandTest, ThePilotClearsAStage) {
    ExpectEverySeedClears(1, 1, {2, 3});
}

TEST(AutopilotCommandTest, ThePilotClearsThreeStages) {
    ExpectEverySeedClears(1, 3, {1, 2, 3, 4, 5});
}

// From the eighth stage on the platforms have decks over decks and the obstacles are the hardest,
// and missile cannons and grenade launchers shoot at the helicopter: the one hit the starter
// takes, or the blast that throws it against the rig, may end a run, but most get through.
TEST(AutopilotCommandTest, ThePilotClearsThreeLaterStagesOnMostSeeds) {
    const std::vector<int> seeds{1, 2, 3, 4, 5};
    std::vector<PilotRun> runs = RunSeeds(8, 3, seeds);
    int cleared = 0;
    for (size_t i = 0; i < seeds.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(seeds[i]));
        ASSERT_TRUE(runs[i].summary.is_object()) << runs[i].run.output;
        if (runs[i].summary["deaths"] != 0) continue;
        ExpectCleared(runs[i], 8, 3);
        ++cleared;
    }
    EXPECT_GE(cleared, 4);
}

TEST(AutopilotCommandTest, ARunThatDoesNotClearItsStagesSaysSoAndExitsWithOne) {
    PilotRun pilot =
        RunPilot("--headless --no-render --scene testscene --stages 1 --frames 120 --seed 1");
    EXPECT_EQ(pilot.run.exitCode, 1) << pilot.run.output;
    ASSERT_TRUE(pilot.summary.is_object()) << pilot.run.output;
    EXPECT_EQ(pilot.summary["frames"], 120);
    EXPECT_EQ(pilot.summary["stagesCleared"], 0);
    EXPECT_EQ(pilot.summary["saved"], 0);
    EXPECT_EQ(pilot.summary["deaths"], 0);
    EXPECT_EQ(pilot.summary["coins"], 0);
    EXPECT_EQ(pilot.summary["stage"], 1);
}

TEST(AutopilotCommandTest, DrawingCanOnlyBeLeftOutOfAHeadlessRunWithoutAScreenshot) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--no-render --scene sample", "--no-render needs --headless"},
        {"--headless --no-render --screenshot /tmp/x.png", "--screenshot needs drawing"},
    };
    for (const Case& c : cases) {
        PilotRun pilot = RunPilot(c.arguments);
        EXPECT_EQ(pilot.run.exitCode, 2) << c.arguments;
        EXPECT_NE(pilot.run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << pilot.run.output;
    }
    PilotRun plain = RunPilot("--headless --no-render --autopilot --scene sample --frames 30");
    EXPECT_EQ(plain.run.exitCode, 0) << plain.run.output;
    EXPECT_EQ(plain.summary["frames"], 30);
}

}  // namespace
}  // namespace rotavo::test
