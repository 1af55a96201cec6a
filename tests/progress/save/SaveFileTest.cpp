/*
 * Puts the saved player state through three layers: the codec from state to bytes and back, the
 * same codec over a record graph built by hand, and the files around it with their backup and
 * set-aside copies. FullState supplies the state that is written and ExpectSameState compares what
 * comes back, while HandRoot supplies a graph that tests extend or spoil before FromGraph reads
 * it. The file tests work in a temporary folder. Saving finishes on another thread, so a test that
 * touches the disk itself, or needs two separate saves there, has to wait for the writer first.
 */
#include "progress/save/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "missions/kinds/ExplodeBarrelsMission.h"
#include "missions/kinds/SavePeople.h"
#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/FileSystem.h"
#include "platform/files/GuardedFile.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/nrbf/ArrayObject.h"
#include "progress/nrbf/ClassObject.h"
#include "progress/nrbf/Reader.h"
#include "progress/nrbf/RuntimeForms.h"
#include "progress/nrbf/Writer.h"
#include "progress/save/PlayerStateCodec.h"
#include "support/TempFolder.h"

namespace rotavo {
namespace {

using platform::FileSystem;
using platform::GuardedFile;
using platform::LogCapture;

// Counting this log line tells a new state from a recovered one: 0 when the backup was read or no
// file existed, 1 when both files were there and neither could be used.
constexpr const char* UNABLE = "Unable to load GlobalPlayerState, creating a new one instead";

// Holds values a new state does not have, such as coins at -17 instead of 0 and the first
// authentication flag false instead of true, so a member the codec drops shows up in the
// comparison.
GlobalPlayerState FullState() {
    GlobalPlayerState state;
    state.isFirstTimeGameServicesAuthentication = false;
    state.isVirtualJoystickDialogShown = true;
    state.isGDPRConsentGiven = true;
    // Needs all 64 bits: doubles of this size are 128 apart, so a detour through one would lose
    // the final 123.
    state.timestamp = 638'000'000'000'000'123;
    state.coins = -17;
    // Above the 32-bit range; cut to 32 bits it would read back as 705032704.
    state.awesomeness = 5'000'000'000;
    // 42.25 is exact in binary, so the comparison needs no tolerance.
    state.BestTime = 42.25f;
    state.highScore = 7;
    state.unlockedLevels = GlobalPlayerState::LevelList{Level::OIL_RIG, Level::SURVIVAL};
    state.desertCost = 50;
    state.scores = GlobalPlayerState::ScoreTable{{Level::OIL_RIG, 12}, {Level::DESERT, 3}};
    auto starter = Rotavo::Create("StarterRotavo");
    auto golden = Rotavo::Create("GoldenBoyRotavo");
    golden->Unlocked = true;
    // The current and unlocked levels differ, 3 against 4 here and 1 against 5 for the ladder, so
    // a codec that mixed up the two would be caught.
    golden->Power = 3;
    golden->UnlockedPower = 4;
    golden->Armor = 2;
    golden->Ladder = 1;
    golden->UnlockedLadder = 5;
    golden->EMPVulnerable = false;
    state.rotavos = GlobalPlayerState::RotavoList{starter, golden, Rotavo::Create("SteamRotavo")};
    // The same object as rotavos[1], not an equal one. The round trip has to bring back this
    // sharing as well as the values.
    state.selectedRotavo = golden;
    state.IsTutorialShown = true;
    state.IsMusicMuted = true;
    auto people = std::make_shared<SavePeople>();
    people->saved = 2;
    people->Completed = true;
    auto barrels = std::make_shared<ExplodeBarrelsMission>();
    barrels->progress = 1;
    barrels->missionText = "Blow up 3 barrels";
    state.missions = GlobalPlayerState::MissionList{people, barrels};
    state.LastMissionType = "SavePeople";
    state.HasPassedTutorial = true;
    state.InterstitialAdsDisabled = true;
    return state;
}

// An empty result is the codec's sign of failure. The check does not stop the test, so the caller
// then goes on with an empty vector.
std::vector<std::uint8_t> Encode(const GlobalPlayerState& state) {
    nrbf::NrbfError error;
    std::vector<std::uint8_t> bytes = PlayerStateCodec().Encode(state, error);
    EXPECT_FALSE(bytes.empty()) << error.Describe();
    return bytes;
}

// Returns null when the bytes are refused. Callers that want the reason pass an error; for the
// others it goes to a local one.
std::unique_ptr<GlobalPlayerState> Decode(std::span<const std::uint8_t> bytes,
                                          nrbf::NrbfError* error = nullptr) {
    nrbf::NrbfError ignored;
    return PlayerStateCodec().Decode(bytes, error ? *error : ignored);
}

// The class name is compared along with the fields, since a record read back as another model
// could still carry equal numbers.
void ExpectSameRotavo(const Rotavo& expected, const Rotavo& actual) {
    EXPECT_EQ(expected.ClassName(), actual.ClassName());
    EXPECT_EQ(expected.Id(), actual.Id());
    EXPECT_EQ(expected.Name(), actual.Name());
    EXPECT_EQ(expected.Cost(), actual.Cost());
    EXPECT_EQ(expected.MinRank(), actual.MinRank());
    EXPECT_EQ(expected.DefaultChoice(), actual.DefaultChoice());
    EXPECT_EQ(expected.EMPVulnerable, actual.EMPVulnerable);
    EXPECT_EQ(expected.Unlocked, actual.Unlocked);
    EXPECT_EQ(expected.Selected, actual.Selected);
    EXPECT_EQ(expected.CoinDoubler, actual.CoinDoubler);
    EXPECT_EQ(expected.Power, actual.Power);
    EXPECT_EQ(expected.UnlockedPower, actual.UnlockedPower);
    EXPECT_EQ(expected.Armor, actual.Armor);
    EXPECT_EQ(expected.UnlockedArmor, actual.UnlockedArmor);
    EXPECT_EQ(expected.Ladder, actual.Ladder);
    EXPECT_EQ(expected.UnlockedLadder, actual.UnlockedLadder);
}

// Leaves out selectedRotavo, which tests check themselves because there identity matters, not
// equal fields. A failed ASSERT returns from this function alone, so the calling test carries on
// after it.
void ExpectSameState(const GlobalPlayerState& expected, const GlobalPlayerState& actual) {
    EXPECT_EQ(expected.isFirstTimeGameServicesAuthentication,
              actual.isFirstTimeGameServicesAuthentication);
    EXPECT_EQ(expected.isVirtualJoystickDialogShown, actual.isVirtualJoystickDialogShown);
    EXPECT_EQ(expected.isGDPRConsentGiven, actual.isGDPRConsentGiven);
    EXPECT_EQ(expected.timestamp, actual.timestamp);
    EXPECT_EQ(expected.coins, actual.coins);
    EXPECT_EQ(expected.awesomeness, actual.awesomeness);
    EXPECT_EQ(expected.BestTime, actual.BestTime);
    EXPECT_EQ(expected.highScore, actual.highScore);
    EXPECT_EQ(expected.unlockedLevels, actual.unlockedLevels);
    EXPECT_EQ(expected.desertCost, actual.desertCost);
    EXPECT_EQ(expected.scores, actual.scores);
    // A missing list and an empty one are different states. Presence is checked before the
    // optionals are read, and the sizes before indexing, as the loop runs by the expected size.
    ASSERT_EQ(expected.rotavos.has_value(), actual.rotavos.has_value());
    if (expected.rotavos) {
        ASSERT_EQ(expected.rotavos->size(), actual.rotavos->size());
        for (std::size_t i = 0; i < expected.rotavos->size(); ++i) {
            ExpectSameRotavo(*(*expected.rotavos)[i], *(*actual.rotavos)[i]);
        }
    }
    EXPECT_EQ(expected.IsTutorialShown, actual.IsTutorialShown);
    EXPECT_EQ(expected.IsSoundMuted, actual.IsSoundMuted);
    EXPECT_EQ(expected.IsMusicMuted, actual.IsMusicMuted);
    ASSERT_EQ(expected.missions.has_value(), actual.missions.has_value());
    if (expected.missions) {
        ASSERT_EQ(expected.missions->size(), actual.missions->size());
        for (std::size_t i = 0; i < expected.missions->size(); ++i) {
            const Mission& a = *(*expected.missions)[i];
            const Mission& b = *(*actual.missions)[i];
            EXPECT_EQ(a.ClassName(), b.ClassName());
            EXPECT_EQ(a.missionText, b.missionText);
            EXPECT_EQ(a.rewardText, b.rewardText);
            EXPECT_EQ(a.RewardCoins, b.RewardCoins);
            EXPECT_EQ(a.Completed, b.Completed);
            // Progress() reaches the counters of the concrete missions, such as saved and
            // progress, through the base class.
            EXPECT_EQ(a.Progress(), b.Progress()) << "the counters";
        }
    }
    EXPECT_EQ(expected.LastMissionType, actual.LastMissionType);
    EXPECT_EQ(expected.HasPassedTutorial, actual.HasPassedTutorial);
    EXPECT_EQ(expected.InterstitialAdsDisabled, actual.InterstitialAdsDisabled);
}

TEST(PlayerStateCodecTest, AFullStateReadsBackAsWrittenWithTheSelectedModelShared) {
    GlobalPlayerState state = FullState();
    std::vector<std::uint8_t> bytes = Encode(state);
    nrbf::NrbfError error;
    auto loaded = Decode(bytes, &error);
    ASSERT_TRUE(loaded) << error.Describe();
    ExpectSameState(state, *loaded);
    ASSERT_TRUE(loaded->selectedRotavo);
    // Comparing shared pointers compares addresses, so an equal second copy of the golden model
    // would fail here.
    EXPECT_EQ(loaded->selectedRotavo, (*loaded->rotavos)[1]) << "one object, not a copy";
    // What is read writes back byte for byte.
    EXPECT_EQ(Encode(*loaded), bytes);
}

TEST(PlayerStateCodecTest, MissingListsStayMissingAndEmptyOnesStayEmpty) {
    GlobalPlayerState fresh;
    auto loaded = Decode(Encode(fresh));
    ASSERT_TRUE(loaded);
    ExpectSameState(fresh, *loaded);
    EXPECT_FALSE(loaded->rotavos);
    EXPECT_FALSE(loaded->selectedRotavo);

    GlobalPlayerState empty;
    // emplace() makes each list present but empty, unlike the fresh state above, whose rotavos are
    // absent.
    empty.unlockedLevels.emplace();
    empty.scores.emplace();
    empty.rotavos.emplace();
    empty.missions.emplace();
    loaded = Decode(Encode(empty));
    ASSERT_TRUE(loaded);
    ExpectSameState(empty, *loaded);
    EXPECT_TRUE(loaded->missions && loaded->missions->empty());
}

// A root record built by hand, in the runtime's spellings.
std::shared_ptr<nrbf::ClassObject> HandRoot() {
    auto model = std::make_shared<nrbf::ClassObject>("BasicRotavo", SaveTypes::GAME_LIBRARY);
    // An auto-property is stored as <Name>k__BackingField, and a field belonging to a base class
    // gets that class and a plus sign in front. The codec has to find Id behind both.
    model->Add("Rotavo+<Id>k__BackingField", std::string("basic"));
    model->Add("Rotavo+<Power>k__BackingField", nrbf::Primitive::Int32(4));
    // Armor is present under its plain and its prefixed name, with 2 in both, so the expected
    // result does not depend on which one is taken.
    model->Add("Armor", nrbf::Primitive::Int32(2));
    model->Add("Rotavo+Armor", nrbf::Primitive::Int32(2));
    // Matches no member of the model, like somethingFromLater on the root. Loading has to pass
    // over both without an error.
    model->Add("ShinyNewField", nrbf::Primitive::Double(1.5));
    auto root = std::make_shared<nrbf::ClassObject>("GlobalPlayerState", SaveTypes::GAME_LIBRARY);
    root->Add("<coins>k__BackingField", nrbf::Primitive::Int32(99));
    root->Add("rotavos", nrbf::RuntimeForms::List(SaveTypes::GameClass("Rotavo"), {model}));
    root->Add("somethingFromLater", std::string("ignored"));
    return root;
}

TEST(PlayerStateCodecTest, MembersMatchByNameWhateverTheRuntimeCalledThem) {
    nrbf::NrbfError error;
    auto loaded = PlayerStateCodec().FromGraph(HandRoot(), error);
    ASSERT_TRUE(loaded) << error.Describe();
    EXPECT_EQ(loaded->coins, 99);
    EXPECT_TRUE(loaded->isFirstTimeGameServicesAuthentication) << "missing: a new state's value";
    ASSERT_TRUE(loaded->rotavos);
    const Rotavo& model = *loaded->rotavos->front();
    EXPECT_EQ(model.Id(), "basic");
    EXPECT_EQ(model.Power, 4);
    EXPECT_EQ(model.Armor, 2);
    EXPECT_EQ(model.Name(), "RESCUE") << "missing: the catalogue's value";
}

// The list holds a single model, so both cases end at the same record and the warning is what
// tells the two routes apart. A stray BasicRotavo has a listed counterpart to stand in for it; a
// GoldenBoyRotavo has none, so the first owned model is taken.
TEST(PlayerStateCodecTest, ASelectedModelOutsideTheListGivesWayToAnOwnedOne) {
    struct Case {
        const char* selectedClass;
        const char* warning;
    };
    for (const Case& c : {Case{"BasicRotavo", "using the listed record of that model"},
                          Case{"GoldenBoyRotavo", "selecting the first owned model"}}) {
        auto root = HandRoot();
        root->Add("selectedRotavo",
                  std::make_shared<nrbf::ClassObject>(c.selectedClass, SaveTypes::GAME_LIBRARY));
        LogCapture log;
        nrbf::NrbfError error;
        auto loaded = PlayerStateCodec().FromGraph(root, error);
        ASSERT_TRUE(loaded) << error.Describe();
        // Compares addresses: the selection must be the listed object itself, or upgrades to one
        // would not reach the other.
        EXPECT_EQ(&loaded->SelectedRotavo(), loaded->rotavos->front().get()) << c.selectedClass;
        EXPECT_EQ(log.Count(c.warning), 1) << log.Text();
    }
}

TEST(PlayerStateCodecTest, RecordsTheGameCannotUseAreErrorsNamingThem) {
    struct Case {
        const char* what;
        // Changes a fresh root in place before it is read, so each case carries one fault.
        std::function<void(nrbf::ClassObject&)> spoil;
        const char* message;
    };
    // Returns a reference so a case can overwrite the value inside the graph; without the
    // spelled-out return type the lambda would return a copy. A name the root lacks throws, so a
    // misspelt case cannot pass unnoticed.
    auto member = [](nrbf::ClassObject& root, const char* name) -> nrbf::Value& {
        for (auto& m : root.members)
            if (m.name == name) return m.value;
        throw std::logic_error(name);
    };
    const Case cases[] = {
        {"a model of an unknown class",
         [&](nrbf::ClassObject& root) {
             // A list is itself a class record whose first member holds the array, and the array's
             // first item is the model. The class name is changed on that shared record.
             auto& items = std::get<std::shared_ptr<nrbf::ClassObject>>(member(root, "rotavos"));
             auto& array = std::get<std::shared_ptr<nrbf::ArrayObject>>(items->members[0].value);
             std::get<std::shared_ptr<nrbf::ClassObject>>(array->items[0])->className =
                 "System.IO.FileInfo";
         },
         "class \"System.IO.FileInfo\" is not a model"},
        {"coins as text",
         [&](nrbf::ClassObject& root) {
             // The graph knows this member by its backing field's name, while the error is
             // expected to call it plain coins.
             member(root, "<coins>k__BackingField") = std::string("lots");
         },
         "member \"coins\" is not a 32-bit integer"},
        {"a level out of range",
         [&](nrbf::ClassObject& root) {
             // Added, not overwritten, because the hand-made root has no unlocked levels.
             root.Add("unlockedLevels",
                      nrbf::RuntimeForms::List(SaveTypes::Level(),
                                               {nrbf::RuntimeForms::Enum(SaveTypes::Level(), 9)}));
         },
         "holds a value that is no level"},
        {"a list that is no list",
         [&](nrbf::ClassObject& root) { member(root, "rotavos") = nrbf::Primitive::Int32(1); },
         "member \"rotavos\" is not a list"},
    };
    for (const Case& c : cases) {
        auto root = HandRoot();
        c.spoil(*root);
        nrbf::NrbfError error;
        EXPECT_FALSE(PlayerStateCodec().FromGraph(root, error)) << c.what;
        // The message is checked as well as the failure, so a case refused for some other reason
        // does not count.
        EXPECT_NE(error.Describe().find(c.message), std::string::npos)
            << c.what << ": " << error.Describe();
    }

    auto other = std::make_shared<nrbf::ClassObject>("TimerData", SaveTypes::GAME_LIBRARY);
    nrbf::NrbfError error;
    EXPECT_FALSE(PlayerStateCodec().FromGraph(other, error));
    EXPECT_NE(error.message.find("the root is class \"TimerData\""), std::string::npos);
}

// A member with an unknown name is otherwise ignored, as somethingFromLater shows, so the refusal
// here comes from the class of its value. The graph goes through real bytes because the check
// belongs to decoding them.
TEST(PlayerStateCodecTest, AClassOutsideTheSaveIsRefusedBeforeAnythingIsBuilt) {
    auto root = HandRoot();
    auto stranger = std::make_shared<nrbf::ClassObject>("System.Diagnostics.Process", "System");
    root->Add("process", stranger);
    nrbf::WriteResult written = nrbf::Writer().Write(root);
    ASSERT_TRUE(written.Ok());
    nrbf::NrbfError error;
    EXPECT_FALSE(Decode(written.bytes, &error));
    EXPECT_NE(error.message.find("\"System.Diagnostics.Process\" is not one this file may contain"),
              std::string::npos)
        << error.Describe();
}

// What the game needs of any state it loads, after the load's own repair.
void ExpectUsable(GlobalPlayerState& state, int round) {
    // Damaged bytes can decode to any upgrade number, so the levels are clamped first and the
    // range of 0 to 5 is checked on the result.
    state.ClampUpgradeLevels();
    const GlobalPlayerState::RotavoList& owned = state.Rotavos();
    for (const std::shared_ptr<Rotavo>& model : owned) {
        // Stops here on a null entry, since the next lines read through the pointer.
        ASSERT_TRUE(model) << "round " << round;
        for (int level : {model->Power, model->Armor, model->Ladder}) {
            EXPECT_GE(level, 0) << "round " << round;
            EXPECT_LE(level, 5) << "round " << round;
        }
    }
    const Rotavo* selected = &state.SelectedRotavo();
    bool listed = std::any_of(owned.begin(), owned.end(),
                              [&](const auto& model) { return model.get() == selected; });
    // With an empty list the starter is flown.
    EXPECT_TRUE(listed ||
                (owned.empty() && selected == GlobalPlayerState::GetDefaultRotavo().get()))
        << "round " << round << ": the selected " << selected->Id() << " is not owned";
    EXPECT_FALSE(state.GetUnlockedLevels().empty()) << "round " << round;
}

TEST(PlayerStateCodecTest, EveryCutAndEveryFlippedByteIsAnErrorOrAUsableState) {
    std::vector<std::uint8_t> bytes = Encode(FullState());
    // Runs from 0 bytes to one short of the whole, which is the length that does decode.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        nrbf::NrbfError error;
        EXPECT_FALSE(Decode(std::span(bytes).first(size), &error)) << "cut at " << size;
        EXPECT_FALSE(error.message.empty());
    }
    // The fixed seed gives the same damage on each run, so a reported round can be repeated.
    std::mt19937 random(8);
    int usable = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> damaged = bytes;
        int flips = 1 + static_cast<int>(random() % 3);
        // The bit is drawn before the byte, because the right side of an assignment is evaluated
        // first; the order of draws is thus settled by the language. Two flips may hit the same
        // bit and cancel out, which leaves a good file that must still be usable.
        for (int i = 0; i < flips; ++i) damaged[random() % damaged.size()] ^= 1u << (random() % 8);
        nrbf::NrbfError error;
        if (auto loaded = Decode(damaged, &error)) {
            ExpectUsable(*loaded, round);
            ++usable;
        } else {
            EXPECT_FALSE(error.message.empty());
        }
    }
    // Without this, a codec that refused whatever it was given would pass the loop.
    EXPECT_GT(usable, 0) << "some flips land in values and still decode";
}

class SaveFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Built from folder, as backup and damaged are from file, so the order of these members
    // matters: they are initialised from top to bottom.
    std::filesystem::path file = folder / GlobalPlayerState::SAVE_FILE_NAME;
    std::filesystem::path backup = GuardedFile::BackupOf(file);
    std::filesystem::path damaged = std::filesystem::path(file.string() + ".damaged");

    void Write(const std::filesystem::path& path, std::string_view bytes) {
        ASSERT_TRUE(FileSystem::WriteAll(path, bytes));
    }
    // A missing file reads as empty text, so tests that need to tell the two apart ask Exists.
    std::string Read(const std::filesystem::path& path) {
        return FileSystem::ReadAll(path).value_or("");
    }
    // Saves are written on the writer thread; some tests look at the disk itself.
    static void WaitForTheDisk() { platform::BackgroundWriter::WaitForPendingWrites(); }
};

TEST_F(SaveFileTest, ASaveKeepsThePreviousFileAsItsBackup) {
    GlobalPlayerState first = FullState();
    SaveFile::Save(first, file);
    WaitForTheDisk();  // or the second save would take its place
    // The first save had no earlier file to keep. After the second one, 500 is in the file and -17
    // in the backup.
    EXPECT_FALSE(FileSystem::Exists(backup));
    GlobalPlayerState second = FullState();
    second.coins = 500;
    SaveFile::Save(second, file);
    // No wait is needed before loading: Load has to give the last state saved, even if its write
    // was still pending.
    EXPECT_EQ(SaveFile::Load(file)->coins, 500);
    EXPECT_EQ(SaveFile::Load(backup)->coins, -17);
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()).size(), 2u) << "no temporary left behind";
}

TEST_F(SaveFileTest, ADamagedSaveIsSetAsideAndTheBackupUsed) {
    GlobalPlayerState good = FullState();
    SaveFile::Save(good, file);
    WaitForTheDisk();
    // The second save turns the first into the backup, which has to exist before the main file is
    // cut in half.
    SaveFile::Save(good, file);
    WaitForTheDisk();  // on disk before it is damaged
    std::string bytes = Read(file);
    Write(file, bytes.substr(0, bytes.size() / 2));
    // Takes the first name for damaged files, so the new one has to go to the same name with .2
    // added.
    Write(damaged, "an earlier damaged save");

    LogCapture log;
    auto loaded = SaveFile::Load(file);
    EXPECT_EQ(loaded->coins, -17);
    EXPECT_EQ(log.Count(UNABLE), 0) << "the backup was used: " << log.Text();
    EXPECT_NE(log.Text().find("runs past the end"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("Using the backup '" + backup.string() + "'"), std::string::npos);
    EXPECT_EQ(Read(damaged), "an earlier damaged save") << "never overwritten";
    EXPECT_EQ(Read(damaged.string() + ".2"), bytes.substr(0, bytes.size() / 2));
    // Setting the file aside moves it, and reading the backup does not put a file back in its
    // place.
    EXPECT_FALSE(FileSystem::Exists(file));
}

TEST_F(SaveFileTest, WithNoUsableFileTheStateIsNewAndNothingIsLost) {
    Write(file, "not a save");
    // An empty backup counts as damaged, not as missing: it is set aside too, and the warning
    // still comes once for both files.
    Write(backup, "");
    LogCapture log;
    auto loaded = SaveFile::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->isFirstTimeGameServicesAuthentication);
    EXPECT_EQ(loaded->coins, 0);
    EXPECT_EQ(log.Count(UNABLE), 1) << log.Text();
    EXPECT_EQ(Read(damaged), "not a save");
    EXPECT_TRUE(FileSystem::Exists(backup.string() + ".damaged"));

    // The next save writes a good file; the damaged ones stay.
    SaveFile::Save(FullState(), file);
    EXPECT_EQ(SaveFile::Load(file)->coins, -17);
    EXPECT_EQ(Read(damaged), "not a save");
}

TEST_F(SaveFileTest, NoFileAtAllIsANewStateWithoutWarnings) {
    LogCapture log;
    auto loaded = SaveFile::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->coins, 0);
    // A first start is no failure, so the warning about an unusable state must stay out of the
    // log.
    EXPECT_EQ(log.Count(UNABLE), 0);
}

// The save points follow each other closely (a purchase, then its upgrade); what loads is the last.
TEST_F(SaveFileTest, SavesAskedForInQuickSuccessionLoadAsTheLast) {
    GlobalPlayerState state = FullState();
    for (int coins = 1; coins <= 25; ++coins) {
        state.coins = coins;
        SaveFile::Save(state, file);
    }
    EXPECT_EQ(SaveFile::Load(file)->coins, 25);
    int backupCoins = SaveFile::Load(backup)->coins;
    // A waiting save can be replaced by the next, so timing decides which earlier one ends up
    // here. A 0 would mean no backup could be loaded, and 25 that it is no older than the file
    // itself.
    EXPECT_TRUE(backupCoins >= 1 && backupCoins < 25) << backupCoins;
}

TEST_F(SaveFileTest, AStopBetweenTheRenamesLeavesTheBackupToLoad) {
    SaveFile::Save(FullState(), file);
    WaitForTheDisk();
    // Acts out a stop after the old file became the backup and before the new one took its name.
    // The wait above is needed, as rename throws if the file is not on disk yet.
    std::filesystem::rename(file, backup);
    EXPECT_EQ(SaveFile::Load(file)->coins, -17);
}

}  // namespace
}  // namespace rotavo
