/*
 * Drives the static preferences store against a temporary data folder and checks both the values
 * it returns and the files it leaves behind. Values live in memory until Save hands them to a
 * background writer, so tests wait for that writer before they look at the disk. Reload plays the
 * part of a restart: it drops what is in memory, and the file is read again on the next access,
 * not at the reload itself. That delay lets a test put a damaged file in place and start capturing
 * the log before the first read. A save keeps the file it replaces as a backup, and an unreadable
 * file is set aside under another name.
 */
#include "platform/prefs/Preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "support/TempFolder.h"

namespace rotavo::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PreferencesTest : public ::testing::Test {
protected:
    // The folder has to be switched before the reload, so that the next access reads the temporary
    // folder.
    void SetUp() override {
        DataFolder::SetOverride(folder.Path());
        Preferences::Reload();
    }
    // Drops the test's values, then points the store back, so the next access reads the folder
    // that was in use before.
    void TearDown() override {
        Preferences::Reload();
        DataFolder::SetOverride(previous);
    }
    std::filesystem::path File() const { return folder / Preferences::FILE_NAME; }
    // The write happens on the writer thread; a test that looks at the files waits for it.
    static void SaveAndWait() {
        Preferences::Save();
        BackgroundWriter::WaitForPendingWrites();
    }

    // Filled while the fixture is constructed, before SetUp sets the override, so it still holds
    // the earlier folder.
    const std::filesystem::path previous = DataFolder::Path();
    test::TempFolder folder;
};

TEST_F(PreferencesTest, SavedValuesSurviveARestart) {
    Preferences::SetInt("stats.SAVES", 12);
    // The smallest 32-bit integer is written as a subtraction because 2147483648 on its own does
    // not fit an int.
    Preferences::SetInt("negative", -2147483647 - 1);
    Preferences::SetFloat("MusicVolume", -80.f);
    Preferences::SetFloat("tenth", 0.1f);
    // JSON has no number for infinity or NaN, so these two test that the store has its own way to
    // keep them.
    Preferences::SetFloat("muted dB", -INFINITY);
    Preferences::SetFloat("broken", NAN);
    // The key holds the two characters that JSON pointers treat specially, the value quotes and a
    // non-ASCII letter.
    Preferences::SetString("path/with~marks", "héllo \"quoted\"");
    SaveAndWait();

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 12);
    EXPECT_EQ(Preferences::GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("MusicVolume"), -80.f);
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("muted dB"), -INFINITY);
    // NaN is not equal to itself, hence isnan. The default of 1 makes sure that the NaN came from
    // the file.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("broken", 1.f)));
    EXPECT_EQ(Preferences::GetString("path/with~marks"), "héllo \"quoted\"");

    // Readable by a person: the float is written as 0.1, not as its double expansion.
    EXPECT_THAT(FileSystem::ReadAll(File()).value_or(""), HasSubstr("\"tenth\": 0.1\n"));
}

TEST_F(PreferencesTest, UnsavedChangesAreLostOnRestart) {
    Preferences::SetInt("VirtualJoystickEnabled", 1);
    SaveAndWait();
    Preferences::SetInt("VirtualJoystickEnabled", 0);
    Preferences::SetFloat("SoundVolume", -80.f);
    // Deleting is a change in memory like the others: without a save, the reload brings the stored
    // value back.
    Preferences::DeleteAll();

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("VirtualJoystickEnabled"), 1);
    EXPECT_FALSE(Preferences::HasKey("SoundVolume"));
}

TEST_F(PreferencesTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    Preferences::SetInt("volume", 3);
    EXPECT_EQ(Preferences::GetInt("volume", 9), 3);
    // There is no conversion between types, not even from the integer 3 to a float.
    EXPECT_EQ(Preferences::GetFloat("volume", 7.5f), 7.5f);
    EXPECT_EQ(Preferences::GetString("volume", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("absent", 9), 9);

    // Setting another type replaces the value.
    Preferences::SetFloat("volume", -20.f);
    // A key holds one type at a time, so the integer is gone once the float is set.
    EXPECT_EQ(Preferences::GetInt("volume", 9), 9);
    EXPECT_EQ(Preferences::GetFloat("volume"), -20.f);

    EXPECT_TRUE(Preferences::HasKey("volume"));
    Preferences::DeleteKey("volume");
    EXPECT_FALSE(Preferences::HasKey("volume"));
    // Deleting a key that is already gone has to be harmless.
    Preferences::DeleteKey("volume");
}

// One way the file can be unusable, with the reason the log has to give. The name also becomes
// part of the test's name, so it keeps to letters.
struct DamagedCase {
    const char* name;
    const char* content;  // nullptr: a folder stands where the file should be
    const char* reason;
    // Found by the test library when it prints the parameter, which then shows as its name and not
    // as raw bytes.
    friend void PrintTo(const DamagedCase& damaged, std::ostream* os) { *os << damaged.name; }
};

class DamagedPreferencesTest : public PreferencesTest,
                               public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPreferencesTest, WarnsStartsEmptyAndKeepsTheDamagedFile) {
    const DamagedCase& damaged = GetParam();
    if (damaged.content)
        ASSERT_TRUE(FileSystem::WriteAll(File(), damaged.content));
    else
        std::filesystem::create_directory(File());

    // Has to be in place before the next line, since the first lookup is what reads the file and
    // logs.
    LogCapture log;
    EXPECT_FALSE(Preferences::HasKey("stats.SAVES"));
    // A second lookup must not read the file again; the counts of one below would catch a repeated
    // warning.
    EXPECT_EQ(Preferences::GetInt("stats.SAVES", -1), -1);
    EXPECT_EQ(log.Count("'" + File().string() + "': " + damaged.reason), 1) << log.Text();
    EXPECT_EQ(log.Count("preferences.json.damaged"), 1) << log.Text();
    EXPECT_EQ(log.Count("Starting with empty preferences"), 1) << log.Text();

    // The original is moved as it is, so a folder in the file's place is kept as a folder.
    const auto kept = folder / "preferences.json.damaged";
    if (damaged.content)
        EXPECT_EQ(FileSystem::ReadAll(kept), damaged.content);
    else
        EXPECT_TRUE(std::filesystem::is_directory(kept));

    // The store works again and the next save replaces nothing the player had.
    Preferences::SetInt("stats.SAVES", 1);
    // The save writes a new file under the normal name, and the copy set aside has to outlive it.
    SaveAndWait();
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 1);
    EXPECT_TRUE(FileSystem::Exists(kept));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedPreferencesTest,
    ::testing::Values(DamagedCase{"Truncated", R"({"ints": {"stats.SAVES": 4)", "parse error"},
                      DamagedCase{"Empty", "", "parse error"},
                      DamagedCase{"NotAnObject", "[1, 2]", "expected an object at the top"},
                      DamagedCase{"Unreadable", nullptr, "it is a folder, not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ABadEntryIsLeftOutWithAWarningAndTheRestKept) {
    // 3000000000 and -3000000000 lie outside the 32-bit range and 1.5 is not whole, while -80 is
    // accepted as a float although it is written without a point.
    const std::string text = R"({
        "ints": {"stats.SAVES": 12, "stats.COINS": 3000000000, "stats.DEATHS": 1.5,
                 "a/b": -3000000000, "stats.LOOT_CRATES": 4},
        "floats": {"MusicVolume": -80, "SoundVolume": "loud"},
        "strings": 7})";
    ASSERT_TRUE(FileSystem::WriteAll(File(), text));

    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 12);
    EXPECT_EQ(Preferences::GetInt("stats.LOOT_CRATES"), 4);
    EXPECT_EQ(Preferences::GetFloat("MusicVolume"), -80.f);
    // Paths are JSON pointers, in which a slash inside a key is written ~1, so "a/b" appears as
    // "a~1b".
    for (const char* left : {"/ints/stats.COINS (expected a 32-bit integer, found 3000000000)",
                             "/ints/stats.DEATHS (expected a 32-bit integer, found 1.5)",
                             "/ints/a~1b (expected a 32-bit integer, found -3000000000)",
                             "/floats/SoundVolume (expected a float, found \"loud\")",
                             "/strings (expected an object, found 7)"}) {
        EXPECT_EQ(log.Count("'" + File().string() + "': left out the entry " + left), 1)
            << log.Text();
    }
    EXPECT_FALSE(Preferences::HasKey("stats.COINS"));
    // The file parses as a whole, so single bad entries do not make it count as damaged.
    EXPECT_FALSE(FileSystem::Exists(folder / "preferences.json.damaged"));

    // The next save writes the good entries; the file as it was stays as the backup.
    SaveAndWait();
    // Must match byte for byte: the entries left out of the new file can still be found here.
    EXPECT_EQ(FileSystem::ReadAll(folder / "preferences.json.bak"), text);
    log.Clear();
    // The rewritten file holds just the good entries, so reading it again logs nothing.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 12);
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PreferencesTest, ADamagedFileGivesWayToItsBackup) {
    Preferences::SetInt("stats.SAVES", 7);
    SaveAndWait();
    Preferences::SetInt("stats.SAVES", 8);
    SaveAndWait();
    // At this point the file held 8 and the backup 7; the overwrite destroys the newer of the two.
    ASSERT_TRUE(FileSystem::WriteAll(File(), R"({"ints": {"stats.SAV)"));

    Preferences::Reload();
    // Capturing can begin after the reload because the file is read by the lookup below.
    LogCapture log;
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 7) << "the save before the last";
    EXPECT_EQ(log.Count("Using the backup '" + (folder / "preferences.json.bak").string() + "'"), 1)
        << log.Text();
    EXPECT_EQ(FileSystem::ReadAll(folder / "preferences.json.damaged"), R"({"ints": {"stats.SAV)");
}

TEST_F(PreferencesTest, AnEarlierDamagedCopyIsNotOverwritten) {
    // With the usual name taken, the newly damaged file has to go to a numbered one.
    ASSERT_TRUE(FileSystem::WriteAll(folder / "preferences.json.damaged", "first"));
    ASSERT_TRUE(FileSystem::WriteAll(File(), "second"));

    LogCapture log;
    // The key does not matter; the lookup is there to make the store read its file.
    EXPECT_FALSE(Preferences::HasKey("x"));
    EXPECT_EQ(FileSystem::ReadAll(folder / "preferences.json.damaged"), "first");
    EXPECT_EQ(FileSystem::ReadAll(folder / "preferences.json.damaged.2"), "second");
}

TEST_F(PreferencesTest, SaveReportsAFailure) {
    // The data folder cannot be created: a file stands where its parent should be.
    ASSERT_TRUE(FileSystem::WriteAll(folder / "blocker", ""));
    LogCapture log;
    // The path runs through a regular file, so creating anything below it fails. The reload that
    // follows makes the store forget the earlier folder's contents.
    DataFolder::SetOverride(folder / "blocker" / "data");
    Preferences::Reload();
    Preferences::SetInt("a", 1);

    SaveAndWait();
    const std::string file = (folder / "blocker" / "data" / "preferences.json").string();
    EXPECT_EQ(log.Count("Unable to save preferences to '" + file + "': Unable to write '" + file +
                        "': Not a directory"),
              1)
        << log.Text();
    // A file that cannot be reached is treated as absent, so nothing is reported as damaged or set
    // aside.
    EXPECT_THAT(log.Text(), Not(HasSubstr("damaged")));
    // Nothing was lost: the values are still there for the next save.
    EXPECT_EQ(Preferences::GetInt("a"), 1);
}

TEST_F(PreferencesTest, SavesInQuickSuccessionLeaveTheLastOnDisk) {
    // No wait between the saves, so the writer may skip some of them; just the last one is certain
    // to reach the disk.
    for (int saves = 1; saves <= 20; ++saves) {
        Preferences::SetInt("stats.SAVES", saves);
        Preferences::Save();
    }
    BackgroundWriter::WaitForPendingWrites();
    EXPECT_THAT(FileSystem::ReadAll(File()).value_or(""), HasSubstr("\"stats.SAVES\": 20\n"));
    // A backup, when the writer reached an earlier save, holds that earlier one.
    if (auto backup = FileSystem::ReadAll(folder / "preferences.json.bak")) {
        EXPECT_THAT(*backup, Not(HasSubstr("\"stats.SAVES\": 20\n")));
    }
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 20);
}

// A child that saves and ends at once, as the game does when the player quits.
TEST_F(PreferencesTest, AnOrderlyExitLeavesTheLastSaveOnDisk) {
    // A forked child has only the thread that called fork, so its saves cannot count on a writer
    // thread running in the parent.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int saves = 1; saves <= 5; ++saves) {
            Preferences::SetInt("stats.SAVES", saves);
            // Makes each file larger than 100,000 bytes, so that the exit is likely to come while
            // writing is still going on.
            Preferences::SetString("padding", std::string(100'000, 'x'));
            Preferences::Save();
        }
        // Ends the child without waiting for the writer and before it can run further tests.
        // Unlike _exit, std::exit runs exit handlers and static destructors, which gives pending
        // writes a chance to finish.
        std::exit(0);
    }
    int status = 0;
    // The child has to be over before the parent reads the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 5);
}

}  // namespace
}  // namespace rotavo::platform
