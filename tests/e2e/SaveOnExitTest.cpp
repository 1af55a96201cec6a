#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* SAVE_FILE = "rotavo_alpha.sav";
const std::string PILOT = "--headless --autopilot --scene testscene --stages 3 --seed 1";

// The coins stored in a save file, read back by the game's own dump command.
int StoredCoins(const fs::path& file) {
    GameRunOptions quiet;
    quiet.withErrors = false;
    GameRun dump = RunGame("save dump '" + file.string() + "'", quiet);
    nlohmann::json json = nlohmann::json::parse(dump.output, nullptr, false);
    EXPECT_EQ(dump.exitCode, 0) << file << ": " << dump.output;
    return json.is_object() && json["coins"].is_number() ? json["coins"].get<int>() : -1;
}

struct Finished {
    GameRun run;
    nlohmann::json summary;
    int storedCoins = -1;
};

Finished RunPilot(const std::string& arguments) {
    TempFolder data;
    GameRunOptions options;
    options.dataDir = data.Path();
    Finished finished;
    finished.run = RunGame(arguments, options);
    finished.summary = LastJsonLine(finished.run.output);
    finished.storedCoins = StoredCoins(data / SAVE_FILE);
    return finished;
}

TEST(SaveOnExitTest, ThreeClearedStagesReachTheSaveFileWithTheCoinsTheSummaryShows) {
    // Drawing plays no part in what reaches the save file; it would only slow the run down.
    Finished finished = RunPilot(PILOT + " --no-render");
    ASSERT_EQ(finished.run.exitCode, 0) << finished.run.output;
    ASSERT_TRUE(finished.summary.is_object()) << finished.run.output;
    EXPECT_EQ(finished.summary["stagesCleared"], 3);
    EXPECT_GT(finished.summary["coins"].get<int>(), 0);
    EXPECT_EQ(finished.storedCoins, finished.summary["coins"].get<int>());
}

TEST(SaveOnExitTest, TheLastFrameOfAHeadlessRunKeepsTheCoinsOfTheStageInProgress) {
    // With seed 1 the pilot clears stage 1 at frame 3624, saves the first person of stage 2
    // near frame 5650 and clears that stage near frame 7050.
    Finished finished = RunPilot(PILOT + " --no-render --frames 6500");
    ASSERT_TRUE(finished.summary.is_object()) << finished.run.output;
    EXPECT_EQ(finished.run.exitCode, 1) << "the three stages were not cleared";
    EXPECT_EQ(finished.summary["stagesCleared"], 1);
    EXPECT_EQ(finished.storedCoins, finished.summary["coins"].get<int>());
}

struct Interrupted {
    GameRun run;
    int firstStageCoins = -1;  // in the file once stage 1 was cleared
    int storedCoins = -1;      // in the file after the game ended
    int storedSaves = -1;      // the lifetime count of people saved, in the preferences
};

int StoredLifetimeSaves(const fs::path& preferences) {
    std::ifstream file(preferences);
    nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    const nlohmann::json* saves =
        json.is_object() && json["ints"].is_object() && json["ints"].contains("stats.SAVES")
            ? &json["ints"]["stats.SAVES"]
            : nullptr;
    return saves && saves->is_number_integer() ? saves->get<int>() : -1;
}

// Waits for the save of the first cleared stage, then signals the game in stage 2: a kill at
// once, the others a quarter of stage 1's time later, well before stage 2 is cleared (it takes
// about as many frames, and stage 1's frames are the slower ones, its sprites drawn the first
// time). Stage 1 is timed from its first analytics event to its save.
Interrupted InterruptStageTwo(int signal, const std::string& drawing) {
    using Clock = std::chrono::steady_clock;
    TempFolder data;
    GameRunOptions options;
    options.dataDir = data.Path();
    BackgroundGame game(PILOT + drawing, options);
    Interrupted result;
    std::optional<Clock::time_point> stageOneStarted;
    while (game.Running() && !fs::exists(data / SAVE_FILE)) {
        if (!stageOneStarted && fs::exists(data / "analytics.log")) stageOneStarted = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Clock::duration stageOne = Clock::now() - stageOneStarted.value_or(Clock::now());
    std::error_code code;
    fs::copy_file(data / SAVE_FILE, data / "first-stage.sav", code);
    if (signal != SIGKILL) std::this_thread::sleep_for(stageOne / 4);
    game.Signal(signal);
    result.run = game.Wait();
    if (code) return result;
    result.firstStageCoins = StoredCoins(data / "first-stage.sav");
    result.storedCoins = StoredCoins(data / SAVE_FILE);
    result.storedSaves = StoredLifetimeSaves(data / "preferences.json");
    return result;
}

TEST(SaveOnExitTest, ASignalKeepsTheStageInProgressAndAKillLosesOnlyThatStage) {
    // Drawing brings in the window system, which has its own say on signals.
    struct Case {
        int signal;
        std::string drawing;
    };
    const std::vector<Case> cases = {{SIGTERM, ""}, {SIGINT, " --no-render"}, {SIGKILL, ""}};
    // Side by side: the runs are long under the sanitizers.
    std::vector<std::future<Interrupted>> runs;
    for (const Case& c : cases)
        runs.push_back(std::async(std::launch::async, InterruptStageTwo, c.signal, c.drawing));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(strsignal(cases[i].signal) + cases[i].drawing);
        Interrupted result = runs[i].get();
        ASSERT_GT(result.firstStageCoins, 0)
            << "no save when stage 1 was cleared: " << result.run.output;
        if (cases[i].signal == SIGKILL) {
            EXPECT_EQ(result.run.exitCode, -1);
            EXPECT_EQ(result.storedCoins, result.firstStageCoins);
            EXPECT_GT(result.storedSaves, 0) << "the statistics of stage 1 were lost";
            continue;
        }
        // An orderly end: the summary is printed and the file holds what it shows.
        nlohmann::json summary = LastJsonLine(result.run.output);
        ASSERT_TRUE(summary.is_object()) << result.run.output;
        EXPECT_EQ(result.run.exitCode, 1) << "the three stages were not cleared";
        EXPECT_EQ(summary["stagesCleared"], 1);
        EXPECT_EQ(summary["coins"].get<int>(), result.storedCoins);
        EXPECT_GE(result.storedCoins, result.firstStageCoins);
    }
}

TEST(SaveOnExitTest, RunsThatNeverReadTheProgressWriteNoSaveFile) {
    TempFolder data;
    GameRunOptions options;
    options.dataDir = data.Path();
    for (const char* arguments :
         {"--validate-content", "save dump", "--headless --scene sample --frames 10"}) {
        RunGame(arguments, options);
        EXPECT_FALSE(fs::exists(data / SAVE_FILE)) << arguments;
    }
}

}  // namespace
}  // namespace rotavo::test
