/*
 * Passes saves and timer files between the game's codecs and a C# program run under Mono, in both
 * directions. SetUp compiles that program into a temporary folder for each test, or skips the test
 * when the tools are missing. One way, the program writes a file and the codec decodes it; the
 * other way, the codec encodes, the program reads the file and prints key=value lines, and Lines
 * turns them into a map for the checks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "missions/kinds/ExplodeBarrelsMission.h"
#include "missions/kinds/SavePeople.h"
#include "platform/files/FileSystem.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/TimerData.h"
#include "progress/save/PlayerStateCodec.h"
#include "progress/save/TimerFile.h"
#include "support/TempFolder.h"

// Our files against the .NET runtime's own binary formatter, through Debian's Mono: a small C#
// program with the game's classes writes files the game must read and reads the game's files.
namespace rotavo {
namespace {

using platform::FileSystem;

// Lets the shell look the tool up without running it; its output is thrown away and only the exit
// status counts.
bool OnPath(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The program's standard output, or nullopt when it failed.
std::optional<std::string> RunCommand(const std::string& command) {
    // Error output is joined to the normal output, so a failed compile or run shows its messages
    // in the test report.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The output has been read to its end before the pipe is closed, so the child can't block on a
    // full pipe. pclose then waits for it and returns its status, where anything but 0 is a
    // failure.
    if (::pclose(pipe) != 0) {
        ADD_FAILURE() << command << " failed:\n" << output;
        return std::nullopt;
    }
    return output;
}

std::map<std::string, std::string> Lines(const std::string& text) {
    std::map<std::string, std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives "a"
        // and "b=c". Lines without one, such as stray runtime messages, are dropped, and a
        // repeated key keeps its last value.
        auto equals = line.find('=');
        if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return lines;
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    // A file that can't be read becomes an empty buffer, which leaves it to the decoder to report
    // the problem.
    std::string text = FileSystem::ReadAll(file).value_or("");
    return {text.begin(), text.end()};
}

class MonoInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so machines without Mono report these
        // tests as skipped, not failed.
        if (!OnPath("mcs") || !OnPath("mono"))
            GTEST_SKIP() << "Mono (mcs and mono) is not installed";
        // The assembly's name is the one the game's classes are recorded under.
        std::filesystem::path source =
            std::filesystem::path(__FILE__).parent_path() / "SaveInterop.cs";
        ASSERT_TRUE(RunCommand("mcs -nologo -out:" + Tool() + " " + source.string()));
    }

    std::string Tool() const { return (folder / "Assembly-CSharp.exe").string(); }
    // Runs the compiled program; the first word of the arguments picks what it does, the second is
    // the file.
    std::optional<std::string> Mono(const std::string& arguments) {
        return RunCommand("mono " + Tool() + " " + arguments);
    }

    // Holds the program and the exchanged files. Every test has a fixture of its own, so the files
    // of one test can't be mistaken for another's.
    test::TempFolder folder;
};

TEST_F(MonoInteropTest, ASaveWrittenByTheRuntimeLoadsInTheGame) {
    std::filesystem::path file = folder / "dotnet.sav";
    ASSERT_TRUE(Mono("write-save " + file.string()));
    nrbf::NrbfError error;
    auto state = PlayerStateCodec().Decode(Bytes(file), error);
    ASSERT_TRUE(state) << error.Describe();
    EXPECT_TRUE(state->isFirstTimeGameServicesAuthentication);
    EXPECT_TRUE(state->isVirtualJoystickDialogShown);
    EXPECT_EQ(state->timestamp, 638'000'000'000'000'000);
    EXPECT_EQ(state->coins, 1234);
    // Five billion doesn't fit in 32 bits, so this also shows that the full 64-bit value is read.
    EXPECT_EQ(state->awesomeness, 5'000'000'000);
    EXPECT_EQ(state->BestTime, 42.5f);
    EXPECT_EQ(state->highScore, 7);
    // The inner parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(state->unlockedLevels, (GlobalPlayerState::LevelList{Level::OIL_RIG, Level::DESERT}));
    EXPECT_EQ(state->desertCost, 50);
    EXPECT_EQ(state->scores,
              (GlobalPlayerState::ScoreTable{{Level::OIL_RIG, 12}, {Level::SURVIVAL, 3}}));
    ASSERT_TRUE(state->rotavos);
    ASSERT_EQ(state->rotavos->size(), 3u);
    const Rotavo& golden = *(*state->rotavos)[1];
    EXPECT_EQ(golden.ClassName(), "GoldenBoyRotavo");
    EXPECT_EQ(golden.Name(), "GOLDEN BOY");
    EXPECT_TRUE(golden.Unlocked);
    EXPECT_TRUE(golden.CoinDoubler);
    EXPECT_EQ(golden.Power, 3);
    EXPECT_EQ(golden.UnlockedPower, 4);
    EXPECT_EQ(golden.UnlockedLadder, 5);
    EXPECT_EQ((*state->rotavos)[2]->ClassName(), "BasicRotavo");
    // Compares pointers, not contents: the selected entry must be the very object in the list, or
    // changes to one would not show in the other.
    EXPECT_EQ(state->selectedRotavo, (*state->rotavos)[1]) << "one object, as the runtime wrote it";
    EXPECT_TRUE(state->IsMusicMuted);
    ASSERT_TRUE(state->missions);
    ASSERT_EQ(state->missions->size(), 2u);
    const Mission& people = *(*state->missions)[0];
    EXPECT_EQ(people.ClassName(), "SavePeople");
    EXPECT_EQ(people.missionText, "Save 3 people") << "kept as the runtime stored it";
    EXPECT_EQ(people.RewardCoins, 5);
    // Progress is a rounded percentage: two of three is 67, and one of three, as for the barrels
    // below, is 33.
    EXPECT_EQ(people.ProgressText(), "67");
    const Mission& barrels = *(*state->missions)[1];
    EXPECT_EQ(barrels.ClassName(), "ExplodeBarrelsMission");
    EXPECT_EQ(barrels.ProgressText(), "33");
    EXPECT_EQ(barrels.difficulty, MissionDifficulty::EASY);
    EXPECT_EQ(state->LastMissionType, "ExplodeBarrelsMission");
    EXPECT_TRUE(state->HasPassedTutorial);
}

TEST_F(MonoInteropTest, ASaveWrittenByTheGameLoadsInTheRuntime) {
    GlobalPlayerState state;
    state.coins = 321;
    state.awesomeness = 7'000'000'000;
    state.BestTime = 12.5f;
    state.unlockedLevels = GlobalPlayerState::LevelList{Level::OIL_RIG, Level::SURVIVAL};
    state.scores = GlobalPlayerState::ScoreTable{{Level::DESERT, 4}};
    auto starter = Rotavo::Create("StarterRotavo");
    auto basic = Rotavo::Create("BasicRotavo");
    basic->Unlocked = true;
    basic->Armor = 2;
    basic->UnlockedArmor = 3;
    state.rotavos = GlobalPlayerState::RotavoList{starter, basic};
    // Shares the pointer with the list entry, so the encoder has to write a reference to one
    // object instead of a second copy. The runtime then finds it at index 1.
    state.selectedRotavo = basic;
    auto people = std::make_shared<SavePeople>();
    people->saved = 1;
    people->missionText = "Save 3 people";
    auto barrels = std::make_shared<ExplodeBarrelsMission>();
    barrels->progress = 2;
    barrels->missionText = "Explode 3 barrels";
    state.missions = GlobalPlayerState::MissionList{people, barrels};
    state.LastMissionType = "ExplodeBarrelsMission";
    state.InterstitialAdsDisabled = true;
    nrbf::NrbfError error;
    std::vector<std::uint8_t> bytes = PlayerStateCodec().Encode(state, error);
    // An empty result means that encoding failed; the reason is in error.
    ASSERT_FALSE(bytes.empty()) << error.Describe();
    std::filesystem::path file = folder / "game.sav";
    // The string is built from a range, so zero bytes in the binary data don't cut it short.
    ASSERT_TRUE(FileSystem::WriteAll(file, std::string(bytes.begin(), bytes.end())));

    auto output = Mono("read-save " + file.string());
    ASSERT_TRUE(output);
    auto lines = Lines(*output);
    EXPECT_EQ(lines["coins"], "321");
    EXPECT_EQ(lines["awesomeness"], "7000000000");
    EXPECT_EQ(lines["BestTime"], "12.5");
    EXPECT_EQ(lines["isFirstTimeGameServicesAuthentication"], "True");
    EXPECT_EQ(lines["unlockedLevels"], "OIL_RIG,SURVIVAL");
    EXPECT_EQ(lines["scores"], "DESERT:4");
    EXPECT_EQ(lines["rotavos[0]"],
              "StarterRotavo starter STARTER 0 True 0 True True False 0/0 0/0 0/0 False");
    // The 2/3 in the middle pair is the Armor and UnlockedArmor set above; the other two pairs
    // keep their defaults.
    EXPECT_EQ(lines["rotavos[1]"],
              "BasicRotavo basic RESCUE 300 True 0 False True False 0/0 2/3 0/0 False");
    EXPECT_EQ(lines["selectedRotavo"], "1") << "the runtime sees one object";
    // The 1/3 comes from saved = 1, while the reward, the difficulty and the goal were never set
    // here and show the class's defaults.
    EXPECT_EQ(lines["missions[0]"], "SavePeople Save 3 people 5 False EASY 1/3");
    EXPECT_EQ(lines["missions[1]"],
              "ExplodeBarrelsMission Explode 3 barrels 5 False EASY 2/3 BARREL_EXPLODE");
    EXPECT_EQ(lines["LastMissionType"], "ExplodeBarrelsMission");
    EXPECT_EQ(lines["InterstitialAdsDisabled"], "True");
}

TEST_F(MonoInteropTest, TimerFilesGoBothWays) {
    std::filesystem::path dotnet = folder / "dotnet.data";
    ASSERT_TRUE(Mono("write-timers " + dotnet.string()));
    nrbf::NrbfError error;
    auto data = TimerFile::Decode(Bytes(dotnet), error);
    ASSERT_TRUE(data) << error.Describe();
    EXPECT_EQ(data->TimerValues,
              (decltype(data->TimerValues){{"COIN_DOUBLER_AD", 1},
                                           {"FREE_GIFT_COOLDOWN", 638'000'000'000'000'000}}));

    TimerData ours;
    // The final 1 shows that the value stays an integer all the way. Doubles of this size are 128
    // apart, so a detour through one would lose it.
    ours.TimerValues = {{"MISSION_REROLL_COOLDOWN", 5}, {"ONE_SECOND", 638'000'000'000'000'001}};
    std::vector<std::uint8_t> bytes = TimerFile::Encode(ours, error);
    std::filesystem::path file = folder / "game.data";
    ASSERT_TRUE(FileSystem::WriteAll(file, std::string(bytes.begin(), bytes.end())));
    auto output = Mono("read-timers " + file.string());
    ASSERT_TRUE(output);
    EXPECT_EQ(Lines(*output)["TimerValues"],
              "MISSION_REROLL_COOLDOWN:5,ONE_SECOND:638000000000000001");

    // An empty table must still make a complete file: the runtime has to read it without failing
    // and list no entries.
    TimerData empty;
    bytes = TimerFile::Encode(empty, error);
    ASSERT_TRUE(FileSystem::WriteAll(file, std::string(bytes.begin(), bytes.end())));
    output = Mono("read-timers " + file.string());
    ASSERT_TRUE(output);
    EXPECT_EQ(Lines(*output)["TimerValues"], "");
}

}  // namespace
}  // namespace rotavo
