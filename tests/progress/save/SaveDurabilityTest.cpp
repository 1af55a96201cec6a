#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/DataFolder.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {
namespace {

// Children that save at the same time, each in its own folder: forking a process of this size
// costs more than the saves themselves, and the children start and end side by side.
constexpr int LANES = 4;
constexpr int ROUNDS = 75;
// A few saves' worth under the sanitizers, so the kills fall all through a save.
constexpr int MAX_DELAY_MICROSECONDS = 1500;

class SaveDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::DataFolder::Path();
        // In memory: a kill leaves what the file system holds, and saves there are quick.
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "rotavo-durability-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data())) << pattern;
        root = pattern;
        for (int lane = 0; lane < LANES; ++lane) {
            lanes[lane].folder = root / std::to_string(lane);
            std::filesystem::create_directory(lanes[lane].folder);
        }
    }
    void TearDown() override {
        platform::DataFolder::SetOverride(previous);
        GlobalPlayerState::ResetProgress();
        std::error_code code;
        std::filesystem::remove_all(root, code);
    }

    // The last balance a child reported saved, and how many saves it reported.
    struct Reports {
        int lastSaved = 0;
        int count = 0;

        bool Read(int fd) {
            int coins = 0;
            if (read(fd, &coins, sizeof coins) != sizeof coins) return false;
            lastSaved = coins;
            ++count;
            return true;
        }
    };

    // One child at a time per folder; `coins` is what the folder's save last loaded as.
    struct Lane {
        std::filesystem::path folder;
        int coins = 0;
        pid_t child = -1;
        int report = -1;  // the child's saves
        int go = -1;      // lets it go on after its first save
        Reports reports;
    };

    std::filesystem::path previous, root;
    std::array<Lane, LANES> lanes;
};

// Raises the coins and saves, over and over, telling `report` each balance once its save is
// on disk (the writer thread has finished it). The first save warms the child up and then waits for
// `go`, so that the kill is timed from the saves alone. Runs in a child process until it is killed.
[[noreturn]] void SaveUntilKilled(int report, int go) {
    GlobalPlayerState& state = GlobalPlayerState::Instance();
    for (bool first = true;; first = false) {
        ++state.coins;
        GlobalPlayerState::Save();
        platform::BackgroundWriter::WaitForPendingWrites();
        if (write(report, &state.coins, sizeof state.coins) != sizeof state.coins) _exit(1);
        char byte = 0;
        if (first && read(go, &byte, 1) != 1) _exit(1);
    }
}

// The save is written to a temporary file and renamed over the old one, which is kept as the
// backup: a kill at any moment leaves the last complete save, or that save as the backup.
TEST_F(SaveDurabilityTest, AKillAtAnyMomentOfASaveLosesNoCompleteSaveAndCoinsNeverGoBack) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    platform::LogCapture log;  // the loads' lines, hundreds of times over
    int savesDone = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The children start side by side, each into its own folder, going on from what it
        // last loaded.
        for (Lane& lane : lanes) {
            int report[2], go[2];
            ASSERT_EQ(pipe(report), 0);
            ASSERT_EQ(pipe(go), 0);
            platform::DataFolder::SetOverride(lane.folder);
            GlobalPlayerState::Instance().coins = lane.coins;
            lane.child = fork();
            ASSERT_GE(lane.child, 0);
            if (lane.child == 0) {
                close(report[0]);
                close(go[1]);
                SaveUntilKilled(report[1], go[0]);
            }
            close(report[1]);
            close(go[0]);
            lane.report = report[0];
            lane.go = go[1];
            lane.reports = {};
        }
        for (Lane& lane : lanes) {
            bool started = lane.reports.Read(lane.report);
            if (started && write(lane.go, "g", 1) == 1) usleep(delay(random));
            kill(lane.child, SIGKILL);
            ASSERT_TRUE(started) << "the child never saved";
        }
        // They end side by side too.
        for (Lane& lane : lanes) {
            int status = 0;
            ASSERT_EQ(waitpid(lane.child, &status, 0), lane.child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself";
            while (lane.reports.Read(lane.report)) {
            }
            close(lane.report);
            close(lane.go);
            savesDone += lane.reports.count;

            platform::DataFolder::SetOverride(lane.folder);
            std::unique_ptr<GlobalPlayerState> loaded = GlobalPlayerState::Load();
            // The save under way at the kill may have completed without being reported.
            ASSERT_GE(loaded->coins, lane.reports.lastSaved) << lane.folder;
            ASSERT_LE(loaded->coins, lane.reports.lastSaved + 1) << lane.folder;
            lane.coins = loaded->coins;
        }
    }
    // More saves than the first of each child, or the kills missed them.
    EXPECT_GT(savesDone, LANES * ROUNDS);
}

}  // namespace
}  // namespace rotavo
