/*
 * Checks how the platform layer picks its folder for written data and its folder for shipped
 * content. Both choices live in static state shared by the whole test program, so the tests note
 * the path in force before changing it and put it back at the end. The data tests go through
 * SetOverride and then ask Path or Resolve; the content tests share a fixture that does the
 * restoring.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "support/TempFolder.h"

namespace rotavo::platform {
namespace {

TEST(DataFolderTest, OverrideIsCreatedWhenMissing) {
    const std::filesystem::path previous = DataFolder::Path();
    test::TempFolder folder;
    // Neither "nested" nor "data" exists yet, so two levels have to be created, not one.
    DataFolder::SetOverride(folder / "nested" / "data");

    EXPECT_EQ(DataFolder::Path(), folder / "nested" / "data");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "nested" / "data"));
    EXPECT_EQ(DataFolder::Resolve("game.data"), folder / "nested" / "data" / "game.data");

    DataFolder::SetOverride(previous);
}

TEST(DataFolderTest, TheUserFolderIsNamedByTheProgram) {
    const std::filesystem::path previous = DataFolder::Path();
    test::TempFolder home;
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    DataFolder::SetApplication("", "SomeGame");
    // An empty override hands the choice back to XDG_DATA_HOME and the application name, so both
    // are set before this call.
    DataFolder::SetOverride({});

    // Comparing by equivalent needs a folder that exists on disk, so this also shows that the
    // folder was created.
    EXPECT_TRUE(std::filesystem::equivalent(DataFolder::Path(), home / "SomeGame"))
        << DataFolder::Path();

    ::unsetenv("XDG_DATA_HOME");
    DataFolder::SetApplication("", "");
    DataFolder::SetOverride(previous);
}

TEST(DataFolderTest, ItsFirstUseRemovesWhatInterruptedWritesLeft) {
    const std::filesystem::path previous = DataFolder::Path();
    test::TempFolder folder;
    // Left by a writer that is gone (no process has this id) and by one still at work.
    const auto stale = folder / "rotavo_alpha.sav.tmp-2147483000-7";
    // The name carries a process id and then a number. Using this test's own id makes the writer
    // one that is certainly still running.
    const auto live = folder / ("game.data.tmp-" + std::to_string(::getpid()) + "-2");
    ASSERT_TRUE(FileSystem::WriteAll(stale, "half a save"));
    ASSERT_TRUE(FileSystem::WriteAll(live, "being written"));

    // Both leftovers have to be on disk before the folder is set, since the clean-up belongs to
    // its first use.
    DataFolder::SetOverride(folder.Path());
    EXPECT_EQ(DataFolder::Resolve("rotavo_alpha.sav"), folder / "rotavo_alpha.sav");
    EXPECT_FALSE(FileSystem::Exists(stale));
    EXPECT_TRUE(FileSystem::Exists(live));

    DataFolder::SetOverride(previous);
}

class ContentFolderTest : public ::testing::Test {
protected:
    void TearDown() override {
        ::unsetenv("ROTAVO_CONTENT_DIR");
        ContentFolder::SetPath(previous);
    }
    // GoogleTest builds a new fixture for each test, so this is read before the test body changes
    // the path.
    const std::filesystem::path previous = ContentFolder::Path();
    test::TempFolder folder;
};

TEST_F(ContentFolderTest, SetPathComesFirstThenTheEnvironment) {
    ::setenv("ROTAVO_CONTENT_DIR", folder.Path().c_str(), 1);
    ContentFolder::SetPath("/somewhere/else");
    EXPECT_EQ(ContentFolder::Path(), "/somewhere/else");
    EXPECT_EQ(ContentFolder::Resolve("scenes/desert.json"), "/somewhere/else/scenes/desert.json");

    // An empty path clears the setting, and the variable that was set all along now decides.
    ContentFolder::SetPath({});
    EXPECT_EQ(ContentFolder::Path(), folder.Path());
}

TEST_F(ContentFolderTest, WithoutSettingsTheGamesContentIsFound) {
    ::setenv("ROTAVO_CONTENT_DIR", (folder / "not a folder").c_str(), 1);
    ContentFolder::SetPath({});
    // The capture starts after SetPath, so the one warning counted below comes from resolving the
    // path.
    LogCapture log;
    EXPECT_TRUE(FileSystem::Exists(ContentFolder::Resolve("localization/en.json")))
        << ContentFolder::Path();
    EXPECT_EQ(log.Count((folder / "not a folder").string()), 1) << log.Text();
}

}  // namespace
}  // namespace rotavo::platform
