/*
 * Checks that saving a guarded file repeatedly leaves the newest content in the file and the one
 * before it in a separate backup, with nothing else in the folder.
 */
#include "platform/files/GuardedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/FileSystem.h"
#include "support/TempFolder.h"

namespace rotavo::platform {
namespace {

bool SaveText(const std::filesystem::path& file, std::string_view text) {
    // The error text is reported here, and the result is returned as well so that a caller can
    // stop its test with ASSERT_TRUE.
    std::string error;
    bool saved = GuardedFile::Save(
        file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error);
    EXPECT_TRUE(saved) << error;
    return saved;
}

TEST(GuardedFileTest, EachSaveKeepsThePreviousContentAsTheBackupAndTheFileItsOwn) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "progress.sav";
    const std::filesystem::path backup = GuardedFile::BackupOf(file);

    ASSERT_TRUE(SaveText(file, "first"));
    // The first save has no earlier content to keep, so no backup appears.
    EXPECT_FALSE(FileSystem::Exists(backup));
    ASSERT_TRUE(SaveText(file, "second"));
    // A third save shows that the backup moves along: it goes from "first" to "second" instead of
    // keeping the oldest content.
    ASSERT_TRUE(SaveText(file, "third"));
    EXPECT_EQ(FileSystem::ReadAll(file), "third");
    EXPECT_EQ(FileSystem::ReadAll(backup), "second");

    // Two files, not two names of one: a later save cannot change the backup behind its back.
    struct stat fileInfo {
    }, backupInfo{};
    ASSERT_EQ(::stat(file.c_str(), &fileInfo), 0);
    ASSERT_EQ(::stat(backup.c_str(), &backupInfo), 0);
    // Different inode numbers mean two separate files; hard links to one file would share a
    // number.
    EXPECT_NE(fileInfo.st_ino, backupInfo.st_ino);
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()).size(), 2u) << "a temporary was left behind";
}

}  // namespace
}  // namespace rotavo::platform
