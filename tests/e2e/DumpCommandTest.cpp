/*
 * Checks the dump command on good, damaged and unsuitable files through its three results: exit
 * code, JSON on the output stream and message on the error stream. Most tests call RunDumpCommand
 * in process through RunDump. They read files from the interop folder or bad ones made in a
 * temporary folder. The last test writes a save with SaveFile and has the real executable dump it,
 * which also covers the command line and the choice of the default file.
 */
#include "app/DumpCommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/FileSystem.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/save/SaveFile.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"

namespace rotavo {
namespace {

using Json = nlohmann::json;
using platform::FileSystem;

// Files the .NET runtime's formatter wrote for the game's classes (tests/interop/SaveInterop.cs).
const std::filesystem::path INTEROP =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "interop";

struct Dump {
    int exitCode;
    std::string out;
    std::string err;
};

// String streams stand in for the process's output and error streams, so a test can look at each
// one by itself and no process has to be started.
Dump RunDump(CommandLine::Tool tool, const std::filesystem::path& file) {
    CommandLine line;
    line.tool = tool;
    line.toolFile = file.string();
    std::ostringstream out, err;
    int code = RunDumpCommand(line, out, err);
    return {code, out.str(), err.str()};
}

TEST(DumpCommandTest, ASaveOfTheRuntimePrintsEveryFieldByName) {
    Dump dump = RunDump(CommandLine::Tool::SaveDump, INTEROP / "dotnet.sav");
    // Stops here on failure, with the command's own message, because Json::parse would throw on
    // the empty output.
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    Json json = Json::parse(dump.out);
    EXPECT_EQ(json["class"], "GlobalPlayerState");
    EXPECT_EQ(json["coins"], 1234);
    // Five billion does not fit in 32 bits: cut down to an int it would print as 705032704.
    EXPECT_EQ(json["awesomeness"], 5000000000LL);
    EXPECT_EQ(json["BestTime"], 42.5);
    EXPECT_EQ(json["isVirtualJoystickDialogShown"], true);
    EXPECT_EQ(json["unlockedLevels"], Json::parse(R"(["OIL_RIG", "DESERT"])"));
    EXPECT_EQ(json["scores"], Json::parse(R"({"OIL_RIG": 12, "SURVIVAL": 3})"));
    // The selection is printed as an index into the rotavos array, not as a second copy of the
    // object: 1 is the GoldenBoyRotavo checked below.
    EXPECT_EQ(json["selectedRotavo"], 1);
    ASSERT_EQ(json["rotavos"].size(), 3u);
    EXPECT_EQ(json["rotavos"][1]["class"], "GoldenBoyRotavo");
    EXPECT_EQ(json["rotavos"][1]["_name"], "GOLDEN BOY");
    EXPECT_EQ(json["rotavos"][1]["UnlockedLadder"], 5);
    ASSERT_EQ(json["missions"].size(), 2u);
    EXPECT_EQ(json["missions"][0]["class"], "SavePeople");
    EXPECT_EQ(json["missions"][0]["saved"], 2);
    EXPECT_EQ(json["missions"][1]["class"], "ExplodeBarrelsMission");
    EXPECT_EQ(json["missions"][1]["missionEventType"], "BARREL_EXPLODE");
    EXPECT_EQ(json["missions"][1]["difficulty"], "EASY");
    EXPECT_EQ(json["LastMissionType"], "ExplodeBarrelsMission");
    // Members without a check of their own are still counted, so one that is dropped from or added
    // to the dump fails here.
    EXPECT_EQ(json.size(), 21u) << "the class and the 20 members";
}

TEST(DumpCommandTest, ATimerFilePrintsItsStartInstants) {
    Dump dump = RunDump(CommandLine::Tool::TimersDump, INTEROP / "dotnet.data");
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // Compares the whole object, so an extra or missing timer fails too; the order of the keys
    // does not matter.
    EXPECT_EQ(Json::parse(dump.out), Json::parse(R"({"class": "TimerData", "TimerValues":
        {"COIN_DOUBLER_AD": 1, "FREE_GIFT_COOLDOWN": 638000000000000000}})"));
}

TEST(DumpCommandTest, AnUnreadableFileNamesTheFileTheOffsetAndTheRecord) {
    test::TempFolder folder;
    std::string bytes = FileSystem::ReadAll(INTEROP / "dotnet.sav").value();
    std::filesystem::path cut = folder / "cut.sav";
    // The first 300 bytes end inside a class record, which is the record the message has to name.
    ASSERT_TRUE(FileSystem::WriteAll(cut, bytes.substr(0, 300)));
    Dump dump = RunDump(CommandLine::Tool::SaveDump, cut);
    EXPECT_EQ(dump.exitCode, 1);
    // A file that fails halfway must leave no partial JSON on the output.
    EXPECT_TRUE(dump.out.empty());
    // The text is matched up to "byte " only, which leaves the exact offset open.
    EXPECT_NE(dump.err.find("'" + cut.string() + "': byte "), std::string::npos) << dump.err;
    EXPECT_NE(dump.err.find("(ClassWithMembersAndTypes)"), std::string::npos) << dump.err;

    Dump missing = RunDump(CommandLine::Tool::TimersDump, folder / "none.data");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.data"), std::string::npos) << missing.err;

    // A save file is no timer file.
    Dump wrong = RunDump(CommandLine::Tool::TimersDump, INTEROP / "dotnet.sav");
    EXPECT_EQ(wrong.exitCode, 1);
    // The file itself decodes; it is the class at its root that the timer dump refuses, so the
    // message quotes that class.
    EXPECT_NE(wrong.err.find("\"GlobalPlayerState\" is not one this file may contain"),
              std::string::npos)
        << wrong.err;
}

TEST(DumpCommandTest, WhatIsNoRegularFileFailsAtOnceSayingWhatItIs) {
    test::TempFolder folder;
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends.
    // The command therefore has to look at the kind of file before it reads, or this test would
    // hang instead of failing.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    for (const Case& c : {Case{"/dev/zero", "it is a character device, not a regular file"},
                          Case{folder / "fifo", "it is a FIFO, not a regular file"},
                          Case{folder.Path(), "it is a folder, not a regular file"}}) {
        Dump dump = RunDump(CommandLine::Tool::SaveDump, c.file);
        EXPECT_EQ(dump.exitCode, 1);
        // Compares the full text, so a second message or a missing line end fails as well.
        EXPECT_EQ(dump.err, "rotavo: Unable to read '" + c.file.string() + "': " + c.reason + "\n");
    }
}

// The executable, with the player's own file in its data folder.
TEST(DumpCommandTest, TheExecutableDumpsThePlayersOwnSave) {
    test::TempFolder data;
    GlobalPlayerState state;
    state.coins = 77;
    state.rotavos = GlobalPlayerState::RotavoList{Rotavo::Create("StarterRotavo")};
    // Taken from the list itself, so that the dump can print the selection as index 0.
    state.selectedRotavo = state.rotavos->front();
    SaveFile::Save(state, data / GlobalPlayerState::SAVE_FILE_NAME);

    test::GameRunOptions options;
    options.dataDir = data.Path();
    // Error text mixed into the output would break the parse below, which takes all of it as one
    // JSON document.
    options.withErrors = false;
    // No path is given, so the command has to find the save in the data folder by itself.
    test::GameRun run = test::RunGame("save dump", options);
    EXPECT_EQ(run.exitCode, 0);
    // Parsing without exceptions gives a discarded value on bad output, so the assertion can show
    // what the game printed.
    Json json = Json::parse(run.output, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << run.output;
    EXPECT_EQ(json["class"], "GlobalPlayerState");
    EXPECT_EQ(json["coins"], 77);
    EXPECT_EQ(json["selectedRotavo"], 0);
}

}  // namespace
}  // namespace rotavo
