#include "progress/Timers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/FileSystem.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timer.h"
#include "progress/TimerData.h"
#include "progress/save/TimerFile.h"
#include "progress/timers/TimerClock.h"

namespace rotavo {
namespace {

using platform::FileSystem;
using platform::LogCapture;

// Timer files are written on the writer thread; these tests look at the disk itself.
void WaitForTheDisk() {
    platform::BackgroundWriter::WaitForPendingWrites();
}

constexpr std::int64_t SECOND = Timer::TICKS_PER_SECOND;

class TimerStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return clock.data / Timers::TIMER_DATA_FILE; }
    test::TimerClock clock;
};

TEST_F(TimerStoreTest, ATimerRunsForItsDurationAfterAReset) {
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 0) << "never reset";
    Timers::ResetTimer(Timer::FREE_GIFT_COOLDOWN);
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 3600 * SECOND);
    clock.AdvanceSeconds(60);
    EXPECT_EQ(Timers::GetRemaining("FREE_GIFT_COOLDOWN"), 59 * 60 * SECOND);
    clock.AdvanceSeconds(60 * 60);
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 0);
    EXPECT_EQ(Timers::GetRemaining(Timer::MISSION_REROLL_COOLDOWN), 0) << "others untouched";
}

TEST_F(TimerStoreTest, MovingTheClockMovesTheRemainingTime) {
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
    clock.AdvanceSeconds(-86'400);
    EXPECT_EQ(Timers::GetRemaining(Timer::COIN_DOUBLER_AD), (86'400 + 600) * SECOND);
    clock.AdvanceSeconds(2 * 86'400);
    EXPECT_EQ(Timers::GetRemaining(Timer::COIN_DOUBLER_AD), 0);
}

TEST_F(TimerStoreTest, StartsSurviveARestartThroughTheTimerFile) {
    Timers::ResetTimer("STORE_COIN_REWARD_COOLDOWN");
    WaitForTheDisk();
    EXPECT_TRUE(FileSystem::Exists(File()));
    clock.AdvanceSeconds(300);
    Timers::Reload();
    EXPECT_EQ(Timers::GetRemaining(Timer::STORE_COIN_REWARD_COOLDOWN), 600 * SECOND);

    // A progress reset leaves the timers alone.
    GlobalPlayerState::ResetProgress();
    Timers::Reload();
    EXPECT_EQ(Timers::GetRemaining(Timer::STORE_COIN_REWARD_COOLDOWN), 600 * SECOND);
}

TEST_F(TimerStoreTest, AnUnknownIdWarnsChangesNothingAndStillWritesTheFile) {
    LogCapture log;
    Timers::ResetTimer("FREE_GIFT");
    EXPECT_EQ(log.Count("No timer found for id FREE_GIFT"), 1);
    WaitForTheDisk();
    EXPECT_TRUE(FileSystem::Exists(File()));
    nrbf::NrbfError error;
    std::string bytes = FileSystem::ReadAll(File()).value();
    auto data = TimerFile::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
    ASSERT_TRUE(data) << error.Describe();
    EXPECT_TRUE(data->TimerValues.empty());

    // UNDEFINED itself warns too, and never runs.
    EXPECT_EQ(Timers::GetRemaining("UNDEFINED"), 0);
    EXPECT_EQ(log.Count("No timer found for id UNDEFINED"), 1);
    Timers::ResetTimer(Timer::UNDEFINED);
    EXPECT_EQ(Timers::GetRemaining(Timer::UNDEFINED), 0);
}

TEST_F(TimerStoreTest, ADamagedTimerFileIsSetAsideForEmptyTimers) {
    Timers::ResetTimer(Timer::FREE_GIFT_COOLDOWN);
    WaitForTheDisk();  // two files on disk, not one save giving way to the next
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
    WaitForTheDisk();
    std::string bytes = FileSystem::ReadAll(File()).value();
    ASSERT_TRUE(FileSystem::WriteAll(File(), bytes.substr(0, bytes.size() - 5)));
    Timers::Reload();
    LogCapture log;
    // The backup is the file before the last reset.
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 3600 * SECOND);
    EXPECT_EQ(Timers::GetRemaining(Timer::COIN_DOUBLER_AD), 0);
    EXPECT_EQ(log.Count("Unable to load TimerData, creating a new one instead"), 0)
        << "the backup was used: " << log.Text();
    EXPECT_TRUE(FileSystem::Exists(File().string() + ".damaged"));

    for (const auto& file : FileSystem::ListFiles(clock.data.Path())) {
        ASSERT_TRUE(FileSystem::WriteAll(file, "junk"));
    }
    Timers::Reload();
    EXPECT_EQ(Timers::GetRemaining(Timer::COIN_DOUBLER_AD), 0);
    EXPECT_EQ(log.Count("Unable to load TimerData, creating a new one instead"), 1) << log.Text();
}

TEST_F(TimerStoreTest, AStartFarAheadOfTheClockCountsAsStartedNow) {
    TimerData data;
    constexpr std::int64_t DAY = 86'400 * SECOND;
    data.TimerValues = {{"FREE_GIFT_COOLDOWN", clock.now + 366 * DAY + SECOND},
                        {"COIN_DOUBLER_AD", clock.now + DAY}};
    TimerFile::Save(data, File());
    LogCapture log;
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 3600 * SECOND);
    EXPECT_EQ(log.Count("Timer FREE_GIFT_COOLDOWN started more than a year ahead"), 1)
        << log.Text();
    // A clock set back by a day only lengthens the wait.
    EXPECT_EQ(Timers::GetRemaining(Timer::COIN_DOUBLER_AD), DAY + 600 * SECOND);
}

// Every cut is an error; every flip either is, or loads timers that each end within their
// duration and a year (the most a clock set back may add) and none of which is negative.
TEST_F(TimerStoreTest, EveryCutAndFlipOfATimerFileIsAnErrorOrUsable) {
    TimerData data;
    data.TimerValues = {{"FREE_GIFT_COOLDOWN", 5}, {"COIN_DOUBLER_AD", 638'000'000'000'000'000}};
    nrbf::NrbfError error;
    std::vector<std::uint8_t> bytes = TimerFile::Encode(data, error);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(TimerFile::Decode(std::span(bytes).first(size), error)) << size;
    }
    constexpr std::int64_t YEAR = 366LL * 86'400 * SECOND;
    int changed = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= static_cast<std::uint8_t>(1u << bit);
            std::unique_ptr<TimerData> decoded = TimerFile::Decode(damaged, error);
            // Unchanged timers are the good file's; only changed ones need the load.
            if (!decoded || decoded->TimerValues == data.TimerValues) continue;
            // Loaded the game's way; written plainly, as no crash can happen in between.
            std::ofstream(File(), std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(damaged.data()),
                       static_cast<std::streamsize>(damaged.size()));
            Timers::Reload();
            LogCapture quiet;
            for (const Timer* timer : Timer::Values()) {
                std::int64_t remaining = Timers::GetRemaining(*timer);
                EXPECT_GE(remaining, 0) << "byte " << at << " bit " << bit;
                EXPECT_LE(remaining, timer->Duration + YEAR)
                    << timer->Id << ", byte " << at << " bit " << bit;
            }
            ++changed;
        }
    }
    EXPECT_GT(changed, 0);
}

}  // namespace
}  // namespace rotavo
