/*
 * Exercises the file helpers on real files in a temporary folder: whole-file reads and writes,
 * setting damaged files aside, clearing leftovers, listing and removing. Writes go to a temporary
 * beside the target, which is then renamed over it, so an interrupted or failed save leaves the
 * old file as it was. Most failures are checked through both the return value and the error text,
 * which has to name the file concerned.
 */
#include "platform/files/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempFolder.h"

namespace rotavo::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class FileSystemTest : public ::testing::Test {
protected:
    test::TempFolder folder;
};

TEST_F(FileSystemTest, WriteAllThenReadAllGivesTheSameBytes) {
    // The length is given because the text contains a zero byte, where a plain C string would end:
    // 5 + 1 + 6 + 1 = 13 bytes.
    const std::string bytes("line\n\0binary\xff", 13);
    std::string error;
    ASSERT_TRUE(FileSystem::WriteAll(folder / "a.bin", bytes, &error)) << error;
    EXPECT_EQ(FileSystem::ReadAll(folder / "a.bin"), bytes);

    // The second content is shorter, so any tail of the first would show. The listing then proves
    // that no temporary stayed behind.
    ASSERT_TRUE(FileSystem::WriteAll(folder / "a.bin", "shorter"));
    EXPECT_EQ(FileSystem::ReadAll(folder / "a.bin"), "shorter");
    EXPECT_THAT(FileSystem::ListFiles(folder.Path()), ElementsAre(folder / "a.bin"));
}

TEST_F(FileSystemTest, ReadErrorsNameTheFileAndTheReason) {
    std::string error;
    EXPECT_EQ(FileSystem::ReadAll(folder / "missing.sav", &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr((folder / "missing.sav").string()));
    EXPECT_THAT(error, HasSubstr("No such file"));

    EXPECT_EQ(FileSystem::ReadAll(folder.Path(), &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr("it is a folder, not a regular file"));
}

TEST_F(FileSystemTest, OnlyRegularFilesUpToTheCapAreRead) {
    ASSERT_TRUE(FileSystem::WriteAll(folder / "ten", "0123456789"));
    // Opening a FIFO without a writer blocks, and /dev/zero never ends, so both must be refused by
    // their type before any read.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    std::filesystem::create_symlink(folder / "fifo", folder / "to fifo");
    std::filesystem::create_symlink(folder / "ten", folder / "to ten");

    struct Case {
        const char* name;
        std::size_t cap;
        const char* reason;  // nullptr: read
    };
    // Links are followed: the reason describes the target while the message names the link. The
    // cap is inclusive, so ten bytes pass at 10 and fail at 9.
    for (const Case& c : {Case{"fifo", 100, "it is a FIFO, not a regular file"},
                          Case{"to fifo", 100, "it is a FIFO, not a regular file"},
                          Case{"zero", 100, "it is a character device, not a regular file"},
                          Case{"ten", 9, "it is larger than the 9 bytes such a file may hold"},
                          Case{"ten", 10, nullptr}, Case{"to ten", 10, nullptr}}) {
        std::string error;
        std::optional<std::string> bytes = FileSystem::ReadAll(folder / c.name, &error, c.cap);
        if (c.reason) {
            EXPECT_EQ(bytes, std::nullopt) << c.name;
            EXPECT_EQ(error, "Unable to read '" + (folder / c.name).string() + "': " + c.reason);
        } else {
            EXPECT_EQ(bytes, "0123456789") << c.name << ": " << error;
        }
    }
}

TEST_F(FileSystemTest, SetAsideNeverReplacesAnEarlierDamagedCopyEvenADanglingLink) {
    ASSERT_TRUE(FileSystem::WriteAll(folder / "game.data", "second"));
    // The link's target does not exist, so a check that follows links would take the name for
    // free. The name counts as occupied and the copy moves on to ".2".
    std::filesystem::create_symlink(folder / "gone", folder / "game.data.damaged");
    EXPECT_EQ(FileSystem::SetAside(folder / "game.data"), folder / "game.data.damaged.2");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "game.data.damaged"));
}

TEST_F(FileSystemTest, StaleTemporariesOfDeadWritersAreRemoved) {
    // No process has this id: the highest a Linux pid can be is about four million.
    const std::string dead = "rotavo_alpha.sav.tmp-2147483000-3";
    // Carries the id of this running process, so its writer counts as alive and the file must
    // stay.
    const std::string live = "game.data.tmp-" + std::to_string(::getpid()) + "-1";
    // The last three do not have the full pattern: one has no suffix, one lacks the final number,
    // and one has letters for the process id.
    for (const std::string& name :
         {dead, live, std::string("preferences.json"), std::string("notes.tmp-2147483000"),
          std::string("notes.tmp-abc-1")})
        ASSERT_TRUE(FileSystem::WriteAll(folder / name, "x"));
    // The name matches a dead writer's temporary, but it is a folder and has to be left alone.
    std::filesystem::create_directory(folder / "folder.tmp-2147483000-1");

    EXPECT_EQ(FileSystem::RemoveStaleTemporaries(folder.Path()), 1);
    EXPECT_FALSE(FileSystem::Exists(folder / dead));
    // Five files less the dead one; the folder is not listed.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()).size(), 4u);
    EXPECT_TRUE(FileSystem::Exists(folder / "folder.tmp-2147483000-1"));
}

TEST_F(FileSystemTest, WriteInterruptedBeforeTheRenameLeavesTheOldFile) {
    const auto file = folder / "rotavo_alpha.sav";
    ASSERT_TRUE(FileSystem::WriteAll(file, "old progress"));

    // Stops at the point where a crash before the rename would: the new bytes are on disk, but
    // only under the temporary name.
    std::optional<std::filesystem::path> temporary = FileSystem::WriteTemporary(file, "new pro");
    ASSERT_TRUE(temporary);
    // A rename replaces its target in one step only within a file system, so the temporary has to
    // sit in the same folder.
    EXPECT_EQ(temporary->parent_path(), folder.Path());
    EXPECT_EQ(FileSystem::ReadAll(file), "old progress");

    // The next save after the "crash" goes through as usual.
    std::string error;
    ASSERT_TRUE(FileSystem::WriteAll(file, "newer progress", &error)) << error;
    EXPECT_EQ(FileSystem::ReadAll(file), "newer progress");
    // The abandoned temporary is still in the folder; its name does not end in ".sav", so the
    // filter passes over it.
    EXPECT_THAT(FileSystem::ListFiles(folder.Path(), ".sav"), ElementsAre(file));
}

TEST_F(FileSystemTest, WriteIntoAMissingFolderFailsAndNamesTheFile) {
    const auto file = folder / "no such folder" / "game.data";
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAll(file, "x", &error));
    // The message has to name the file the caller asked for, not the temporary that could not be
    // created.
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_FALSE(FileSystem::Exists(file));
}

TEST_F(FileSystemTest, CommitOfAMissingTemporaryFailsAndKeepsTheTarget) {
    const auto file = folder / "game.data";
    ASSERT_TRUE(FileSystem::WriteAll(file, "kept"));
    std::string error;
    // The source of the rename is missing. The target must not be touched before the rename
    // succeeds, or "kept" would be lost.
    EXPECT_FALSE(FileSystem::CommitTemporary(folder / "gone.tmp", file, &error));
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_EQ(FileSystem::ReadAll(file), "kept");
}

TEST_F(FileSystemTest, ListFilesFiltersByExtensionAndSortsByName) {
    for (const char* name : {"b.json", "a.json", "c.txt", "B.json"})
        ASSERT_TRUE(FileSystem::WriteAll(folder / name, "{}"));
    // Has the right extension but is a folder, so it must not appear in either listing.
    std::filesystem::create_directory(folder / "d.json");

    // Sorting is by character code, so 'B' (66) comes before 'a' (97).
    const auto expected = ElementsAre(folder / "B.json", folder / "a.json", folder / "b.json");
    EXPECT_THAT(FileSystem::ListFiles(folder.Path(), ".json"), expected);
    // The extension may be given with or without its dot.
    EXPECT_THAT(FileSystem::ListFiles(folder.Path(), "json"), expected);
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()).size(), 4u);

    std::string error;
    EXPECT_THAT(FileSystem::ListFiles(folder / "missing", ".json", &error), IsEmpty());
    EXPECT_THAT(error, HasSubstr((folder / "missing").string()));
}

TEST_F(FileSystemTest, RemoveDeletesAndToleratesAMissingFile) {
    ASSERT_TRUE(FileSystem::WriteAll(folder / "promotioncache", "x"));
    EXPECT_TRUE(FileSystem::Remove(folder / "promotioncache"));
    EXPECT_FALSE(FileSystem::Exists(folder / "promotioncache"));
    // A file that is already gone counts as removed, so callers need not check first.
    EXPECT_TRUE(FileSystem::Remove(folder / "promotioncache"));
}

}  // namespace
}  // namespace rotavo::platform
