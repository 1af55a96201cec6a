/*
 * Exercises the player's saved state and the timers through their static entry points. The live
 * state is one shared instance, and its rotavo records are shared pointers, some of them the
 * catalogue's own, so an upgrade made through the state can reach the catalogue too. Save writes
 * the live state, while Load hands back a separate object, which lets a test compare what was
 * stored with what comes back. State, catalogue and save file outlive a single test, so the
 * fixtures reset them around each one.
 */
#include "progress/GlobalPlayerState.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Logger.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/FileSystem.h"
#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"

namespace rotavo {
namespace {

// The reset before a test shields it from whatever ran earlier, and the one after keeps its coins,
// records and save file from later tests. state() asks for the instance on each call, so no
// reference is held across a reset.
class GlobalPlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalPlayerState::ResetProgress(); }
    void TearDown() override { GlobalPlayerState::ResetProgress(); }
    GlobalPlayerState& state() { return GlobalPlayerState::Instance(); }
};

TEST_F(GlobalPlayerStateTest, ANewPlayerFliesTheStarterWithNoCoins) {
    EXPECT_TRUE(state().isFirstTimeGameServicesAuthentication);
    EXPECT_EQ(state().coins, 0);
    EXPECT_EQ(state().SelectedRotavo().Id(), "starter");
    EXPECT_EQ(state().SelectedRotavo().Name(), "STARTER");
    ASSERT_EQ(state().Rotavos().size(), 1u);
    // Shared pointers compare by address, so an equal but separate starter would fail here.
    EXPECT_EQ(state().Rotavos()[0], GlobalPlayerState::ALL_ROTAVOS[0]) << "the catalogue's own";
    EXPECT_EQ(state().selectedRotavo, state().Rotavos()[0]);
    EXPECT_EQ(state().GetUnlockedLevels(), GlobalPlayerState::LevelList{Level::OIL_RIG});
    EXPECT_TRUE(state().Missions().empty());
    EXPECT_TRUE(state().missions.has_value()) << "reading stores the empty list";
    EXPECT_FALSE(state().HasPassedTutorial);
}

TEST_F(GlobalPlayerStateTest, WithoutASaveFileLoadGivesANewStateAndResetDeletesTheFile) {
    // The development flag is global, so its old value is kept and put back right after Load,
    // before an expectation can fail. The log message is expected with the flag on.
    bool development = platform::Logger::IsDevelopmentBuild();
    platform::Logger::SetDevelopmentBuild(true);
    platform::LogCapture log;
    std::unique_ptr<GlobalPlayerState> loaded = GlobalPlayerState::Load();
    platform::Logger::SetDevelopmentBuild(development);
    EXPECT_EQ(log.Count("GPS> No current save file found"), 1);
    EXPECT_EQ(loaded->coins, 0);
    EXPECT_TRUE(loaded->isFirstTimeGameServicesAuthentication);

    std::filesystem::path file = GlobalPlayerState::GetSaveFilePath();
    EXPECT_EQ(file.filename(), "rotavo_alpha.sav");
    ASSERT_TRUE(platform::FileSystem::WriteAll(file, "not a save"));
    state().coins = 40;
    // The selected starter is the catalogue's own record, so Power 3 lands in ALL_ROTAVOS as well.
    // If a reset replaced only the state, the next new player would start with that upgrade.
    state().SelectedRotavo().Power = 3;
    GlobalPlayerState::ResetProgress();
    EXPECT_FALSE(platform::FileSystem::Exists(file));
    EXPECT_EQ(state().coins, 0) << "a fresh live state";
    EXPECT_EQ(state().SelectedRotavo().Power, 0) << "no upgrades left over in the catalogue";
}

// What the next start of the game reads back from the save file.
class PlayerStateFileTest : public GlobalPlayerStateTest {
protected:
    static std::filesystem::path File() { return GlobalPlayerState::GetSaveFilePath(); }
};

TEST_F(PlayerStateFileTest, ALoadedStateIsRepairedAndKeepsTheSelectedRecord) {
    auto starter = Rotavo::Create("StarterRotavo");
    auto steam = Rotavo::Create("SteamRotavo");
    // Out of range at both ends: Power 9 has to come back as 5 and Armor -2 as 0, while Ladder 3
    // is in range and stays. UnlockedPower is 9 as well, to show that the repair passes over it.
    steam->Power = 9;
    steam->Armor = -2;
    steam->Ladder = 3;
    steam->UnlockedPower = 9;
    state().rotavos = GlobalPlayerState::RotavoList{starter, steam};
    // The selection is the same object as the second list entry. Loading has to keep that
    // identity, or upgrades to the selected rotavo would miss the owned one.
    state().selectedRotavo = steam;
    state().unlockedLevels.emplace();
    state().coins = 12;
    GlobalPlayerState::Save();

    // Unlike the damaged-save test, this one does not wait for the background writer, so Load must
    // see a save whose write may still be pending.
    std::unique_ptr<GlobalPlayerState> loaded = GlobalPlayerState::Load();
    EXPECT_EQ(loaded->coins, 12);
    ASSERT_EQ(loaded->Rotavos().size(), 2u);
    Rotavo& flown = loaded->SelectedRotavo();
    EXPECT_EQ(flown.ClassName(), "SteamRotavo") << "a model never offered still loads";
    EXPECT_EQ(&flown, loaded->Rotavos()[1].get()) << "one object, as it was saved";
    EXPECT_EQ(flown.Power, 5);
    EXPECT_EQ(flown.Armor, 0);
    EXPECT_EQ(flown.Ladder, 3);
    EXPECT_EQ(flown.UnlockedPower, 9);
    EXPECT_EQ(loaded->GetUnlockedLevels(), GlobalPlayerState::LevelList{Level::OIL_RIG});
}

// Only one save is made before the damage, and the fixture's reset has cleared earlier ones, so
// Load has no backup to turn to and must start anew.
TEST_F(PlayerStateFileTest, ADamagedSaveGivesANewStateAndTheNextSaveReplacesIt) {
    state().coins = 30;
    GlobalPlayerState::Save();
    platform::BackgroundWriter::WaitForPendingWrites();  // on disk before it is damaged
    std::optional<std::string> bytes = platform::FileSystem::ReadAll(File());
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(platform::FileSystem::WriteAll(File(), bytes->substr(0, bytes->size() / 2)));

    platform::LogCapture log;
    std::unique_ptr<GlobalPlayerState> loaded = GlobalPlayerState::Load();
    EXPECT_EQ(log.Count("Unable to load GlobalPlayerState, creating a new one instead"), 1);
    EXPECT_EQ(loaded->coins, 0);

    state().coins = 7;
    GlobalPlayerState::Save();
    EXPECT_EQ(GlobalPlayerState::Load()->coins, 7);
}

// Two saves are needed, since a single one leaves no backup to forget. If the reset missed the
// backup, the last Load would give 5 coins instead of 0.
TEST_F(PlayerStateFileTest, AResetForgetsTheSaveAndItsBackup) {
    state().coins = 5;
    GlobalPlayerState::Save();
    state().coins = 6;
    GlobalPlayerState::Save();  // the first save is the backup now
    GlobalPlayerState::ResetProgress();
    EXPECT_EQ(state().coins, 0);
    EXPECT_EQ(GlobalPlayerState::Load()->coins, 0) << "nothing left to fall back on";
}

TEST_F(GlobalPlayerStateTest, UpgradeLevelsAreClampedToTheirRange) {
    struct Case {
        int stored;
        int clamped;
    };
    // Covers both limits and their surroundings: 5 stays, 6 drops to 5, 0 stays, -2 rises to 0,
    // and INT32_MIN tries the far end.
    const Case cases[] = {{9, 5}, {-2, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5}, {INT32_MIN, 0}};
    GlobalPlayerState::RotavoList stored;
    for (const Case& c : cases) {
        auto rotavo = Rotavo::Create("BasicRotavo");
        rotavo->Power = rotavo->Armor = rotavo->Ladder = c.stored;
        rotavo->UnlockedPower = rotavo->UnlockedArmor = rotavo->UnlockedLadder = c.stored;
        stored.push_back(rotavo);
    }
    stored.push_back(nullptr);  // a damaged list must not stop the repair
    // Copies the list but not the records: both lists point to the same rotavos, so what the state
    // clamps can be read through stored below.
    state().rotavos = stored;
    state().ClampUpgradeLevels();
    // Runs over the seven cases, not over stored, whose eighth entry is null.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Rotavo& r = *stored[i];
        SCOPED_TRACE(cases[i].stored);
        EXPECT_EQ(r.Power, cases[i].clamped);
        EXPECT_EQ(r.Armor, cases[i].clamped);
        EXPECT_EQ(r.Ladder, cases[i].clamped);
        EXPECT_EQ(r.UnlockedPower, cases[i].stored) << "paid-for levels are left alone";
        EXPECT_EQ(r.UnlockedArmor, cases[i].stored);
        EXPECT_EQ(r.UnlockedLadder, cases[i].stored);
    }
}

TEST_F(GlobalPlayerStateTest, StoredListsAreRepairedOnFirstRead) {
    state().unlockedLevels.emplace();
    EXPECT_EQ(state().GetUnlockedLevels(), GlobalPlayerState::LevelList{Level::OIL_RIG});
    state().unlockedLevels = GlobalPlayerState::LevelList{Level::OIL_RIG, Level::DESERT};
    EXPECT_EQ(state().GetUnlockedLevels().size(), 2u);

    state().rotavos.emplace();  // owns nothing: still flies the starter
    EXPECT_EQ(&state().SelectedRotavo(), GlobalPlayerState::GetDefaultRotavo().get());
}

TEST_F(GlobalPlayerStateTest, TheSelectedModelIsOneOfTheOwnedRecords) {
    auto starter = Rotavo::Create("StarterRotavo");
    auto basic = Rotavo::Create("BasicRotavo");
    state().rotavos = GlobalPlayerState::RotavoList{starter, basic};
    EXPECT_EQ(&state().SelectedRotavo(), starter.get()) << "the first until one is chosen";
    state().selectedRotavo = basic;
    // Written through the selection and read back through the list, which works only while both
    // lead to one object.
    state().SelectedRotavo().Ladder = 4;
    EXPECT_EQ(state().Rotavos()[1]->Ladder, 4);
}

TEST_F(GlobalPlayerStateTest, TheEmpTableIsReappliedOnPhonesAndTabletsOnly) {
    using Platform = PlatformUtil::Platform;
    auto Owned = [this](const char* className, bool emp) {
        auto rotavo = Rotavo::Create(className);
        rotavo->EMPVulnerable = emp;
        state().Rotavos().push_back(rotavo);
        return rotavo;
    };
    // Each flag is the reverse of what its class is created with: a fresh balloon is not
    // vulnerable, a fresh basic model or sled is. That way a flag that was rewritten can be told
    // from one left alone.
    auto balloon = Owned("BalloonRotavo", true);
    auto basic = Owned("BasicRotavo", false);
    auto sled = Owned("SantaSledRotavo", false);  // no entry in the table

    for (Platform platform : {Platform::LINUX_DESKTOP, Platform::WINDOWS_DESKTOP,
                              Platform::MACOS_DESKTOP, Platform::APPLE_TV}) {
        EXPECT_FALSE(GlobalPlayerState::ReapplyEmpVulnerability(platform));
        EXPECT_TRUE(balloon->EMPVulnerable);
    }
    EXPECT_FALSE(GlobalPlayerState::ReapplyEmpVulnerability()) << "this desktop build";
    EXPECT_EQ(state().timestamp, 0) << "nothing saved";

    // The balloon goes from true to false and the basic model from false to true. The result is
    // true because something changed, and that change also triggers the save.
    EXPECT_TRUE(GlobalPlayerState::ReapplyEmpVulnerability(Platform::ANDROID_DEVICE));
    EXPECT_FALSE(balloon->EMPVulnerable);
    EXPECT_TRUE(basic->EMPVulnerable);
    EXPECT_FALSE(sled->EMPVulnerable) << "keeps its stored flag";
    std::int64_t saved = state().timestamp;
    EXPECT_GT(saved, 0) << "a change is saved";
    EXPECT_FALSE(GlobalPlayerState::ReapplyEmpVulnerability(Platform::IOS_DEVICE));
    EXPECT_EQ(state().timestamp, saved) << "no change, no save";
}

TEST_F(GlobalPlayerStateTest, RescuesPayTheStageAndContinuesSpendWithoutAFloor) {
    // The reward equals the stage, so stage 3 takes the balance from 0 to 3, and spending 5 leaves
    // 3 - 5 = -2.
    EXPECT_EQ(state().SavePerson(3), 3);
    EXPECT_EQ(state().coins, 3);
    state().SpendCoins(5);
    EXPECT_EQ(state().coins, -2) << "callers check the balance first";
}

TEST_F(GlobalPlayerStateTest, BestStagesPerLevelWithTheLegacyOilRigScore) {
    EXPECT_EQ(state().GetHighScore(Level::DESERT), 0);
    EXPECT_EQ(state().GetScores().count(Level::DESERT), 1u) << "reading adds the entry";
    // True means a new best: stage 2 beats the stored 0, a second 2 only equals the best, and 3
    // beats it again.
    EXPECT_TRUE(state().OnFinishLevel(Level::DESERT, 2));
    EXPECT_FALSE(state().OnFinishLevel(Level::DESERT, 2));
    EXPECT_TRUE(state().OnFinishLevel(Level::DESERT, 3));
    EXPECT_EQ(state().GetHighScore(Level::DESERT), 3);

    // The single older score competes with the oil rig's own entry, so 7 loses against 9 and 10
    // wins. Other levels must not see it.
    state().highScore = 9;
    EXPECT_FALSE(state().OnFinishLevel(Level::OIL_RIG, 7)) << "an old save's best still counts";
    EXPECT_EQ(state().GetHighScore(Level::OIL_RIG), 9);
    EXPECT_TRUE(state().OnFinishLevel(Level::OIL_RIG, 10));
    EXPECT_EQ(state().GetHighScore(Level::OIL_RIG), 10);
    EXPECT_EQ(state().GetHighScore(Level::SURVIVAL), 0) << "the legacy score is the oil rig's";
}

TEST_F(GlobalPlayerStateTest, SaveStampsTheLocalTime) {
    std::int64_t before = Timers::NowTicks();
    GlobalPlayerState::Save();
    EXPECT_GE(state().timestamp, before);
    EXPECT_LE(state().timestamp, Timers::NowTicks());
}

class TimersTest : public ::testing::Test {
protected:
    void SetUp() override { Timers::Reload(); }
    void TearDown() override { Timers::Reload(); }
};

TEST_F(TimersTest, ATimerRunsForItsDurationFromItsReset) {
    EXPECT_EQ(Timers::GetRemaining(Timer::IN_GAME_CONTINUE_COOLDOWN), 0) << "never reset";
    Timers::ResetTimer(Timer::IN_GAME_CONTINUE_COOLDOWN);
    // Some time passes between the reset and this reading, so the checks accept more than 599 and
    // at most 600 seconds, counted in ticks.
    std::int64_t remaining = Timers::GetRemaining(Timer::IN_GAME_CONTINUE_COOLDOWN);
    EXPECT_LE(remaining, 10 * 60 * Timer::TICKS_PER_SECOND);
    EXPECT_GT(remaining, 10 * 60 * Timer::TICKS_PER_SECOND - Timer::TICKS_PER_SECOND);
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 0) << "each timer on its own";
    Timers::ResetTimer(Timer::UNDEFINED);
    EXPECT_EQ(Timers::GetRemaining(Timer::UNDEFINED), 0);
}

TEST_F(TimersTest, TheNineTimersAndTheirDurations) {
    struct Case {
        // A reference, so that &cases[i].timer is the address of the timer itself and can match
        // the pointers in Values(). A copy would have an address of its own.
        const Timer& timer;
        const char* id;
        std::int64_t seconds;
    };
    const Case cases[] = {{Timer::ONE_SECOND, "ONE_SECOND", 1},
                          {Timer::IN_GAME_CONTINUE_DIALOG, "IN_GAME_CONTINUE_DIALOG", 10},
                          {Timer::IN_GAME_CONTINUE_COOLDOWN, "IN_GAME_CONTINUE_COOLDOWN", 600},
                          {Timer::STORE_COIN_REWARD_COOLDOWN, "STORE_COIN_REWARD_COOLDOWN", 900},
                          {Timer::COIN_DOUBLER_AD_COOLDOWN, "COIN_DOUBLER_AD_COOLDOWN", 3600},
                          {Timer::COIN_DOUBLER_AD, "COIN_DOUBLER_AD", 600},
                          {Timer::FREE_GIFT_COOLDOWN, "FREE_GIFT_COOLDOWN", 3600},
                          {Timer::MISSION_REROLL_COOLDOWN, "MISSION_REROLL_COOLDOWN", 900},
                          {Timer::UNDEFINED, "UNDEFINED", 0}};
    ASSERT_EQ(Timer::Values().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Timer::Values()[i], &cases[i].timer);
        EXPECT_EQ(cases[i].timer.Id, cases[i].id);
        EXPECT_EQ(cases[i].timer.Duration, cases[i].seconds * Timer::TICKS_PER_SECOND)
            << cases[i].id;
    }
}

}  // namespace
}  // namespace rotavo
