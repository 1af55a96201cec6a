/*
 * Checks the writer that saves files in the background: a newer save may replace a pending one of
 * the same file, while loads, removals and an orderly exit wait for what is still pending. Save
 * returns before the data is on disk, so a test must drain the queue before it looks at files
 * directly. Failures surface in the log.
 */
#include "platform/files/BackgroundWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/engine/Logger.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "support/TempFolder.h"

namespace rotavo::platform {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A few megabytes, so writes are still pending when the next request comes.
std::string Big(char fill) {
    // Half the limit, so that reads capped at MAX_BYTES still accept the file.
    return std::string(GuardedFile::MAX_BYTES / 2, fill);
}

TEST(BackgroundWriterTest, SavesInQuickSuccessionLeaveTheLastOfEachFileAndNoTemporaries) {
    test::TempFolder folder;
    const std::filesystem::path progress = folder / "progress.sav", timers = folder / "timers";
    for (int i = 1; i <= 20; ++i) {
        BackgroundWriter::Save(progress, Bytes("save " + std::to_string(i)), "progress");
        // Mixes in a second file at 5, 10, 15 and 20, to show that a save replaces only pending
        // ones of its own file.
        if (i % 5 == 0)
            BackgroundWriter::Save(timers, Bytes("timers " + std::to_string(i)), "timers");
    }
    BackgroundWriter::WaitForPendingWrites();
    EXPECT_EQ(FileSystem::ReadAll(progress), "save 20");
    EXPECT_EQ(FileSystem::ReadAll(timers), "timers 20");
    // Saves that gave way were never written; a backup, when the writer reached an earlier one,
    // holds that earlier save.
    if (std::optional<std::string> backup = FileSystem::ReadAll(GuardedFile::BackupOf(progress))) {
        // rfind from position 0 is a prefix test: the backup must be a whole earlier save,
        // whichever one it was.
        EXPECT_EQ(backup->rfind("save ", 0), 0u);
        EXPECT_NE(*backup, "save 20");
    }
    for (const std::filesystem::path& file : FileSystem::ListFiles(folder.Path())) {
        std::string name = file.filename().string();
        EXPECT_TRUE(name == "progress.sav" || name == "progress.sav.bak" || name == "timers" ||
                    name == "timers.bak")
            << "left behind: " << name;
    }
}

TEST(BackgroundWriterTest, ALoadAndARemovalWaitForThePendingSave) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "progress.sav";
    // Accepts any content, so the outcome of Load depends only on whether the file is there in
    // time.
    auto accept = [](std::span<const std::uint8_t>, std::string&) { return true; };
    BackgroundWriter::Save(file, Bytes(Big('a')), "progress");
    // There is deliberately no wait before this: Load itself has to let the pending save finish,
    // or it would find no file.
    EXPECT_EQ(GuardedFile::Load(file, accept, "unreadable"), file);
    EXPECT_EQ(FileSystem::ReadAll(file, nullptr, GuardedFile::MAX_BYTES), Big('a'));

    BackgroundWriter::Save(file, Bytes(Big('b')), "progress");
    std::string error;
    EXPECT_TRUE(GuardedFile::Remove(file, error)) << error;
    // Gives a write that slipped past the removal the chance to land, so that the next check can
    // catch it.
    BackgroundWriter::WaitForPendingWrites();
    EXPECT_FALSE(FileSystem::Exists(file)) << "the pending save came back after the removal";
    EXPECT_FALSE(FileSystem::Exists(GuardedFile::BackupOf(file)));
}

TEST(BackgroundWriterTest, AFailedWriteIsLoggedWithWhatFailedAndWhy) {
    test::TempFolder folder;
    LogCapture log;
    // The parent folder does not exist, so the write fails later, on the writer's side. The last
    // argument becomes the start of the log line.
    BackgroundWriter::Save(folder / "missing" / "progress.sav", Bytes("x"),
                           "Unable to save the progress");
    BackgroundWriter::WaitForPendingWrites();
    EXPECT_EQ(log.Count("Unable to save the progress: Unable to write '"), 1) << log.Text();
    EXPECT_EQ(log.Count("No such file or directory"), 1) << log.Text();
}

// A child that asks for its saves and ends at once, as the game does when the player quits.
TEST(BackgroundWriterTest, AnOrderlyExitFinishesThePendingWritesFirst) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "progress.sav";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (char fill : {'a', 'b', 'c', 'd'}) BackgroundWriter::Save(file, Bytes(Big(fill)), "");
        // std::exit runs exit handlers and static destructors, which _exit would skip; the pending
        // writes have to be finished by then.
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal during its shutdown fails here, even if the file was written.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(FileSystem::ReadAll(file, nullptr, GuardedFile::MAX_BYTES), Big('d'));
}

}  // namespace
}  // namespace rotavo::platform
