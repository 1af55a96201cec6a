#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <memory>
#include <random>

#include "platform/engine/Logger.h"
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

    // One child at a time per folder; `coins` is what the folder's save last loaded as.
    struct Lane {
        std::filesystem::path folder;
        int coins = 0;
        pid_t child = -1;
        int report = -1;
    };

    std::filesystem::path previous, root;
    std::array<Lane, LANES> lanes;
};

// Raises the coins and saves, over and over, telling `report` each balance once its save is
// done. Runs in a child process until it is killed.
[[noreturn]] void SaveUntilKilled(int report) {
    GlobalPlayerState& state = GlobalPlayerState::Instance();
    for (;;) {
        ++state.coins;
        GlobalPlayerState::Save();
        if (write(report, &state.coins, sizeof state.coins) != sizeof state.coins) _exit(1);
    }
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

// The save is written to a temporary file and renamed over the old one, which is kept as the
// backup: a kill at any moment leaves the last complete save, or that save as the backup.
TEST_F(SaveDurabilityTest, AKillAtAnyMomentOfASaveLosesNoCompleteSaveAndCoinsNeverGoBack) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    platform::LogCapture log;  // the loads' lines, hundreds of times over
    int savesDone = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (Lane& lane : lanes) {
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            // The child saves into the lane's folder and goes on from what it last loaded.
            platform::DataFolder::SetOverride(lane.folder);
            GlobalPlayerState::Instance().coins = lane.coins;
            lane.child = fork();
            ASSERT_GE(lane.child, 0);
            if (lane.child == 0) {
                close(report[0]);
                SaveUntilKilled(report[1]);
            }
            close(report[1]);
            lane.report = report[0];
        }
        std::array<Reports, LANES> reports;
        for (int i = 0; i < LANES; ++i) {
            // The delay counts from the first save, past the child's start-up.
            bool started = reports[i].Read(lanes[i].report);
            if (started) usleep(delay(random));
            kill(lanes[i].child, SIGKILL);
            ASSERT_TRUE(started) << "lane " << i << ": the child never saved";
        }
        for (int i = 0; i < LANES; ++i) {
            SCOPED_TRACE("lane " + std::to_string(i));
            Lane& lane = lanes[i];
            int status = 0;
            ASSERT_EQ(waitpid(lane.child, &status, 0), lane.child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself";
            while (reports[i].Read(lane.report)) {
            }
            close(lane.report);
            savesDone += reports[i].count;

            platform::DataFolder::SetOverride(lane.folder);
            std::unique_ptr<GlobalPlayerState> loaded = GlobalPlayerState::Load();
            // The save under way at the kill may have completed without being reported.
            ASSERT_GE(loaded->coins, reports[i].lastSaved);
            ASSERT_LE(loaded->coins, reports[i].lastSaved + 1);
            lane.coins = loaded->coins;
        }
    }
    // More saves than the first of each child, or the kills missed them.
    EXPECT_GT(savesDone, 2 * LANES * ROUNDS);
}

}  // namespace
}  // namespace rotavo
