/*
 * Tests the local achievement and leaderboard stores against files on disk, then the GameServices
 * layer that feeds them. A store is built from a path, and a second store built from the same path
 * stands for the next run of the game, so what it reports must have come from the file. The damage
 * tests replace a store's file through Write before building the store, and read the captured log
 * to see why the file was turned down. The last test goes through GameServices, where a report
 * counts after sign-in only.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "services/gameservices/GameServices.h"
#include "services/gameservices/GooglePlayGamesConstants.h"
#include "services/gameservices/LocalAchievements.h"
#include "services/gameservices/LocalLeaderboards.h"
#include "services/gameservices/LogCapture.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using platform::DataFolder;
using platform::FileSystem;
using Entry = LocalLeaderboards::Entry;

constexpr const char* STUNTMAN = "achievement_stuntman";
constexpr const char* OIL_RIG = GooglePlayGamesConstants::leaderboard_highscore;

// A function and not a constant, so Resolve runs at the moment of use instead of during static
// initialisation.
std::filesystem::path AchievementsFile() {
    return DataFolder::Resolve(LocalAchievements::FILE_NAME);
}
std::filesystem::path BoardsFile() {
    return DataFolder::Resolve(LocalLeaderboards::FILE_NAME);
}
// The temporary stream closes at the end of the statement, so a store built on the next line sees
// the whole text. Opening it this way drops what the file held before, and binary mode keeps the
// bytes exactly as given.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(LocalAchievementsTest, AnUnlockIsKeptAcrossRunsWithItsFirstDate) {
    {
        LocalAchievements achievements(AchievementsFile());
        EXPECT_FALSE(achievements.IsUnlocked(STUNTMAN));
        EXPECT_TRUE(achievements.Unlock(STUNTMAN));
        EXPECT_EQ(achievements.UnlockDate(STUNTMAN).size(), 10u) << "YYYY-MM-DD";
    }
    // Plants a date in the past. With the file written above, a repeated unlock that stamped the
    // current day would look the same as one that kept the old date.
    Write(AchievementsFile(),
          R"({"version": 1, "unlocked": {"achievement_stuntman": "2020-01-02T03:04:05Z"}})");
    LocalAchievements again(AchievementsFile());
    // Unlock also returns true for an achievement that is already unlocked, so true means the
    // identifier was accepted, not that something new happened.
    EXPECT_TRUE(again.Unlock(STUNTMAN));
    // The stored time is cut to its day: 2020-01-02T03:04:05Z is reported as 2020-01-02, which is
    // the 10 characters checked above.
    EXPECT_EQ(again.UnlockDate(STUNTMAN), "2020-01-02") << "unlocking again keeps the first time";
    EXPECT_EQ(LocalAchievements(AchievementsFile()).UnlockDate(STUNTMAN), "2020-01-02");
}

TEST(LocalAchievementsTest, AnIdentifierTheGameDoesNotHaveIsRefused) {
    LocalAchievements achievements(AchievementsFile());
    // An empty identifier, one with the usual prefix that is not in the game, and one lacking the
    // prefix: the match is on the full identifier.
    for (const char* id : {"", "achievement_wrecked", "STUNTMAN"}) {
        LogCapture log;
        EXPECT_FALSE(achievements.Unlock(id)) << id;
        EXPECT_TRUE(log.Has("no achievement has the identifier \"" + std::string(id) + "\""));
    }
    EXPECT_TRUE(achievements.Unlocked().empty());
    EXPECT_FALSE(FileSystem::Exists(AchievementsFile())) << "nothing to write";
}

TEST(LocalLeaderboardsTest, ABoardKeepsEachPlayersBestBestFirst) {
    {
        LocalLeaderboards boards(BoardsFile());
        EXPECT_TRUE(boards.Report(OIL_RIG, "ann", 4));
        // A lower score is still a successful report. After 4, 3 and 6 ann stands at 6, behind
        // bob's 9 although she reported first.
        EXPECT_TRUE(boards.Report(OIL_RIG, "ann", 3));
        EXPECT_TRUE(boards.Report(OIL_RIG, "bob", 9));
        EXPECT_TRUE(boards.Report(OIL_RIG, "ann", 6));
        EXPECT_TRUE(boards.Report(GooglePlayGamesConstants::leaderboard_survival, "ann", 75500));
    }
    LocalLeaderboards again(BoardsFile());
    std::vector<Entry> scores = again.Scores(OIL_RIG);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].name, "bob");
    EXPECT_EQ(scores[0].score, 9);
    EXPECT_EQ(scores[1].name, "ann");
    EXPECT_EQ(scores[1].score, 6) << "the best, not the last";
    EXPECT_EQ(again.Scores(GooglePlayGamesConstants::leaderboard_survival).at(0).score, 75500);
    // A board the game knows but nobody has scored on reads as an empty list, while the unknown
    // board below is refused with a warning.
    EXPECT_TRUE(again.Scores(GooglePlayGamesConstants::leaderboard_highscore_desert).empty());

    LogCapture log;
    EXPECT_FALSE(again.Report("leaderboard_moon", "ann", 1));
    EXPECT_TRUE(log.Has("no leaderboard has the identifier \"leaderboard_moon\""));
}

// A damaged file costs what it held, never the game: it is set aside, named in a warning, and
// the services start empty and write a good file next time.
TEST(LocalGameServicesFilesTest, ADamagedFileIsSetAsideAndTheServicesGoOn) {
    struct Case {
        const char* what;
        const char* text;
        // Looked for in the whole log, so a line from either store satisfies it.
        const char* reason;
    };
    // Each text is written to both files, so the later cases carry a fault under "unlocked" for
    // one store and under "boards" for the other.
    const Case cases[] = {
        {"not JSON", "{\"version\": 1, \"unlo", "not a JSON object"},
        {"another version", R"({"version": 7})", "not version 1"},
        {"a list of unlocks", R"({"version": 1, "unlocked": ["x"], "boards": []})",
         "is not an object"},
        {"a score that is text", R"({"version": 1, "unlocked": {"a": 1},
            "boards": {"leaderboard_highscore": [{"name": "ann", "score": "9"}]}})",
         "not a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& file : {AchievementsFile(), BoardsFile()}) {
            std::error_code ignored;
            // The round before left its own .damaged files. They go first, so the comparison
            // further down can't be met by an old copy.
            std::filesystem::remove(file.string() + ".damaged", ignored);
            Write(file, c.text);
        }
        LogCapture log;
        LocalAchievements achievements(AchievementsFile());
        LocalLeaderboards boards(BoardsFile());
        EXPECT_TRUE(achievements.Unlocked().empty());
        EXPECT_TRUE(boards.Scores(OIL_RIG).empty());
        EXPECT_TRUE(log.Has("Unable to read the unlocked achievements")) << log.Warnings();
        EXPECT_TRUE(log.Has("Unable to read the leaderboards")) << log.Warnings();
        EXPECT_TRUE(log.Has(c.reason)) << log.Warnings();
        for (const auto& file : {AchievementsFile(), BoardsFile()}) {
            EXPECT_FALSE(FileSystem::Exists(file));
            // ReadAll gives an optional, so a missing .damaged file compares unequal and fails
            // here instead of being dereferenced.
            EXPECT_EQ(FileSystem::ReadAll(file.string() + ".damaged"), c.text) << "kept as it was";
        }
        // One unlock per round is enough, and a second would matter: it would leave a backup, as
        // the next test shows, and the following round would load that instead of starting empty.
        EXPECT_TRUE(achievements.Unlock(STUNTMAN));
        EXPECT_TRUE(LocalAchievements(AchievementsFile()).IsUnlocked(STUNTMAN));
    }
}

// A restore goes back by one save. The second unlock writes a file with both achievements and
// keeps the former file, with STUNTMAN alone, as the backup.
TEST(LocalGameServicesFilesTest, TheBackupStandsInForADamagedFile) {
    {
        LocalAchievements achievements(AchievementsFile());
        achievements.Unlock(STUNTMAN);
        achievements.Unlock("achievement_baywatch");  // the first file becomes the backup
    }
    Write(AchievementsFile(), "garbage");
    LogCapture log;
    LocalAchievements restored(AchievementsFile());
    EXPECT_TRUE(restored.IsUnlocked(STUNTMAN));
    EXPECT_FALSE(restored.IsUnlocked("achievement_baywatch")) << "only what the backup held";
    EXPECT_TRUE(log.Has("Using the backup"));
}

class GameServicesReportTest : public EngineTest {
protected:
    void SignIn() {
        GameServices::Activate();
        GameServices::Authenticate({});
        // The extra 0.1 seconds carries the clock past the sign-in delay, so the check doesn't
        // fall on the boundary itself. A failed assertion here leaves SignIn only, and the calling
        // test runs on.
        StepSeconds(GameServices::SIGN_IN_SECONDS + 0.1);
        ASSERT_TRUE(GameServices::IsAuthenticated());
    }
};

TEST_F(GameServicesReportTest, OnlyASignedInPlayerUnlocksAndScores) {
    GameServices::ReportProgress(STUNTMAN, 100.0);
    GameServices::ReportScore(5, OIL_RIG);
    EXPECT_FALSE(GameServices::Achievements().IsUnlocked(STUNTMAN));
    EXPECT_TRUE(GameServices::Leaderboards().Scores(OIL_RIG).empty());

    SignIn();
    GameServices::ReportProgress(STUNTMAN, 50.0);
    // The full 100 reported before sign-in would show up here as well, so this also proves that
    // early reports are dropped and not held back until the player signs in.
    EXPECT_FALSE(GameServices::Achievements().IsUnlocked(STUNTMAN)) << "not complete";
    GameServices::ReportProgress(STUNTMAN, 100.0);
    GameServices::ReportScore(5, OIL_RIG);

    GameServices::Reset();  // the next run reads the files
    // SignIn is not called again after the Reset, because reading the stores does not depend on
    // it.
    EXPECT_TRUE(GameServices::Achievements().IsUnlocked(STUNTMAN));
    std::vector<Entry> scores = GameServices::Leaderboards().Scores(OIL_RIG);
    ASSERT_EQ(scores.size(), 1u);
    // ReportScore takes no name; the entry is filed under the local user's.
    EXPECT_EQ(scores[0].name, GameServices::LocalUserName());
    EXPECT_EQ(scores[0].score, 5);
}

}  // namespace
}  // namespace rotavo::test
