#include "platform/files/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    const std::string bytes("line\n\0binary\xff", 13);
    std::string error;
    ASSERT_TRUE(FileSystem::WriteAll(folder / "a.bin", bytes, &error)) << error;
    EXPECT_EQ(FileSystem::ReadAll(folder / "a.bin"), bytes);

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
    EXPECT_THAT(error, HasSubstr("Is a directory"));
}

TEST_F(FileSystemTest, WriteInterruptedBeforeTheRenameLeavesTheOldFile) {
    const auto file = folder / "rotavo_alpha.sav";
    ASSERT_TRUE(FileSystem::WriteAll(file, "old progress"));

    std::optional<std::filesystem::path> temporary = FileSystem::WriteTemporary(file, "new pro");
    ASSERT_TRUE(temporary);
    EXPECT_EQ(temporary->parent_path(), folder.Path());
    EXPECT_EQ(FileSystem::ReadAll(file), "old progress");

    // The next save after the "crash" goes through as usual.
    std::string error;
    ASSERT_TRUE(FileSystem::WriteAll(file, "newer progress", &error)) << error;
    EXPECT_EQ(FileSystem::ReadAll(file), "newer progress");
    EXPECT_THAT(FileSystem::ListFiles(folder.Path(), ".sav"), ElementsAre(file));
}

TEST_F(FileSystemTest, WriteIntoAMissingFolderFailsAndNamesTheFile) {
    const auto file = folder / "no such folder" / "game.data";
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAll(file, "x", &error));
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_FALSE(FileSystem::Exists(file));
}

TEST_F(FileSystemTest, CommitOfAMissingTemporaryFailsAndKeepsTheTarget) {
    const auto file = folder / "game.data";
    ASSERT_TRUE(FileSystem::WriteAll(file, "kept"));
    std::string error;
    EXPECT_FALSE(FileSystem::CommitTemporary(folder / "gone.tmp", file, &error));
    EXPECT_THAT(error, HasSubstr(file.string()));
    EXPECT_EQ(FileSystem::ReadAll(file), "kept");
}

TEST_F(FileSystemTest, ListFilesFiltersByExtensionAndSortsByName) {
    for (const char* name : {"b.json", "a.json", "c.txt", "B.json"})
        ASSERT_TRUE(FileSystem::WriteAll(folder / name, "{}"));
    std::filesystem::create_directory(folder / "d.json");

    const auto expected = ElementsAre(folder / "B.json", folder / "a.json", folder / "b.json");
    EXPECT_THAT(FileSystem::ListFiles(folder.Path(), ".json"), expected);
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
    EXPECT_TRUE(FileSystem::Remove(folder / "promotioncache"));
}

}  // namespace
}  // namespace rotavo::platform
