/*
 * Checks the player's economy: coins and their doubling, the lifetime counters and achievements
 * fed by them, and the ranks earned with points. Rewards go through the one GlobalPlayerState
 * instance, which adds to the balance and to counters kept in Preferences. That state is static
 * and outlives a test, so the fixture clears it before and after each one. Tests that loop over
 * cases with coins clear it again for every case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/Preferences.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/StatsUtil.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "rescue/Human.h"
#include "services/achievements/AchievementUtil.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using platform::Preferences;
using Stat = StatsUtil::Stat;
using LootType = LootCrate::LootType;

// A new install: no progress, no lifetime counters, no timer running.
class CoinsTest : public EngineTest {
protected:
    CoinsTest() { Fresh(); }
    ~CoinsTest() override { Fresh(); }

    // Each store needs its own reset. ResetProgress leaves the lifetime counters alone, so the
    // preferences are deleted as well, and the timer file is removed before Reload so that no old
    // timer is read back.
    static void Fresh() {
        Preferences::DeleteAll();
        platform::FileSystem::Remove(platform::DataFolder::Resolve(Timers::TIMER_DATA_FILE));
        Timers::Reload();
        AchievementUtil::ClearTriggered();
        GlobalPlayerState::ResetProgress();
    }
    static GlobalPlayerState& state() { return GlobalPlayerState::Instance(); }
    static void Fly(const char* className) { state().selectedRotavo = Rotavo::Create(className); }
    // Counts how often an achievement was triggered, since it can be in the list more than once.
    static long Triggered(AchievementEnum achievement) {
        const auto& all = AchievementUtil::Triggered();
        return std::count(all.begin(), all.end(), achievement);
    }
};

// Saving a person on stage 3 is worth 3 coins, or 6 with the doubler model, the timer or both. Two
// separate doublings would give 12 in the last case.
TEST_F(CoinsTest, TheDoublerModelOrTimerDoublesRewardsAndNeverQuadruples) {
    struct Case {
        const char* model;
        bool doublerTimer;
        int coins;
    };
    for (const Case& c : {Case{"StarterRotavo", false, 3}, Case{"GoldenBoyRotavo", false, 6},
                          Case{"StarterRotavo", true, 6}, Case{"GoldenBoyRotavo", true, 6}}) {
        SCOPED_TRACE(std::string(c.model) + (c.doublerTimer ? " with the timer" : ""));
        Fresh();
        Fly(c.model);
        if (c.doublerTimer) Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
        // The coins divided by the base of 3 give the rate, 1 or 2.
        EXPECT_EQ(GlobalPlayerState::CoinRate(), c.coins / 3);
        EXPECT_EQ(state().SavePerson(3), c.coins) << "a person saved on stage 3";
        EXPECT_EQ(state().coins, c.coins);
        EXPECT_EQ(StatsUtil::GetInt(Stat::COINS), c.coins) << "lifetime coins count after the rate";
        EXPECT_EQ(StatsUtil::GetInt(Stat::SAVES), 1);
    }
}

TEST_F(CoinsTest, EachRewardCountsItsStatAndPaysAtTheRate) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so each case can carry
        // its own call.
        int (*reward)(GlobalPlayerState&);
        int coins;  // before the rate
        Stat counter;
    };
    // A crate type outside the enum, 7 here, pays 1 coin like a regular crate and is still
    // counted.
    const Case cases[] = {
        {"regular crate", [](auto& s) { return s.CollectLootCrate(LootType::REGULAR); }, 1,
         Stat::LOOT_CRATES},
        {"x2 crate", [](auto& s) { return s.CollectLootCrate(LootType::X2); }, 2,
         Stat::LOOT_CRATES},
        {"x3 crate", [](auto& s) { return s.CollectLootCrate(LootType::X3); }, 3,
         Stat::LOOT_CRATES},
        {"unknown crate", [](auto& s) { return s.CollectLootCrate(static_cast<LootType>(7)); }, 1,
         Stat::LOOT_CRATES},
        {"hard route", [](auto& s) { return s.TraverseHardRoute(); }, 1, Stat::COINS},
    };
    for (bool doubler : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (doubler ? " while doubled" : ""));
            Fresh();
            if (doubler) Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
            int expected = c.coins * (doubler ? 2 : 1);
            EXPECT_EQ(c.reward(state()), expected);
            EXPECT_EQ(state().coins, expected);
            // A crate adds 1 to its counter whatever it pays. The hard route is checked through
            // the lifetime coins, which grow by the amount paid.
            EXPECT_EQ(StatsUtil::GetInt(c.counter), c.counter == Stat::COINS ? expected : 1);
        }
    }
}

TEST_F(CoinsTest, ACompletedMissionPaysItsRewardAtTheRate) {
    std::shared_ptr<Mission> mission = MissionCatalogue::CreateMission("SavePeople");
    ASSERT_NE(mission, nullptr);
    // Sets the reward here so that the result, 5 x 2 = 10, does not depend on the catalogue.
    mission->RewardCoins = 5;
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
    EXPECT_EQ(state().OnMissionComplete(*mission), 10);
    EXPECT_EQ(state().coins, 10);
    EXPECT_EQ(StatsUtil::GetInt(Stat::MISSIONS_COMPLETED), 1);
}

// GiveCoins adds the exact amount even while the doubler runs. Spending 55 of 50 leaves -5, and it
// raises COINS_SPENT without lowering the lifetime COINS.
TEST_F(CoinsTest, GiftsIgnoreTheRateAndSpendingHasNoFloor) {
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
    state().GiveCoins(50);
    EXPECT_EQ(state().coins, 50) << "the free gift is exactly 50";
    state().SpendCoins(55);
    EXPECT_EQ(state().coins, -5) << "callers check the balance first";
    EXPECT_EQ(StatsUtil::GetInt(Stat::COINS), 50);
    EXPECT_EQ(StatsUtil::GetInt(Stat::COINS_SPENT), 55);
}

// The stored 3 saves become 4, which triggers nothing; 5 and 6 each trigger once, as the
// achievement fires again on every save from the fifth.
TEST_F(CoinsTest, LifetimeAchievementsTriggerFromTheirThresholdOnEveryTime) {
    StatsUtil::SetInt(Stat::SAVES, 3);  // earlier play
    state().SavePerson(1);
    EXPECT_EQ(Triggered(AchievementEnum::GETTING_WARMED_UP), 0) << "the fourth save";
    state().SavePerson(1);
    state().SavePerson(1);
    EXPECT_EQ(Triggered(AchievementEnum::GETTING_WARMED_UP), 2) << "the fifth and the sixth";

    // Overwrites the coins that the saves above have earned, so that the next two gifts reach 999
    // and 1000.
    StatsUtil::SetInt(Stat::COINS, 998);
    state().GiveCoins(1);
    EXPECT_EQ(Triggered(AchievementEnum::DANCING_IN_DOUGH), 0);
    state().GiveCoins(1);
    EXPECT_EQ(Triggered(AchievementEnum::DANCING_IN_DOUGH), 1) << "1000 coins earned in total";
    state().SpendCoins(500);
    // Clears the progress but not the counter, so the next coin is number 1001 and triggers a
    // second time.
    GlobalPlayerState::ResetProgress();
    state().GiveCoins(1);
    EXPECT_EQ(Triggered(AchievementEnum::DANCING_IN_DOUGH), 2)
        << "spending and a progress reset keep the lifetime count";
}

TEST_F(CoinsTest, CountersAreStoredUnderTheirStatsKeysAndWrittenThrough) {
    for (Stat stat : {Stat::DEATHS, Stat::SAVES, Stat::MISSIONS_COMPLETED, Stat::LOOT_CRATES,
                      Stat::COINS, Stat::COINS_SPENT})
        EXPECT_EQ(StatsUtil::GetInt(stat), 0) << platform::EnumName(stat);
    state().SavePerson(2);
    // Reading the store again shows that SavePerson had already written its counters, with no
    // separate save call.
    Preferences::Reload();  // what the next start of the game reads
    EXPECT_EQ(Preferences::GetInt("stats.SAVES"), 1);
    EXPECT_EQ(Preferences::GetInt("stats.COINS"), 2);

    // The build flag is global, so its old value is kept and put back after the statistics are
    // logged.
    bool development = platform::Logger::IsDevelopmentBuild();
    platform::Logger::SetDevelopmentBuild(true);
    platform::LogCapture log;
    StatsUtil::DebugStats();
    platform::Logger::SetDevelopmentBuild(development);
    EXPECT_EQ(log.Count("SAVES> 1"), 1);
    EXPECT_EQ(log.Count("COINS_SPENT> 0"), 1);
}

// The points accumulate over the loop: an ordinary person, a VIP and a Santa, who counts as an
// ordinary person, add up to 4. That is rank 2, as 2 x 2 = 4.
TEST_F(CoinsTest, RescuesAndHardRoutesEarnRankPoints) {
    struct Case {
        Human::HumanType type;
        std::int64_t points;
    };
    for (const Case& c :
         {Case{Human::HumanType::BASIC_GREEN, GlobalPlayerState::AWESOMENESS_PERSON},
          Case{Human::HumanType::VIP, GlobalPlayerState::AWESOMENESS_VIP},
          Case{Human::HumanType::CHRISTMAS_SANTA, GlobalPlayerState::AWESOMENESS_PERSON}}) {
        Human& person = platform::GameObject::Create("Person").AddComponent<Human>();
        person.type = c.type;
        std::int64_t before = state().awesomeness;
        EXPECT_EQ(state().AwardAwesomeness(person), c.points) << platform::EnumName(c.type);
        EXPECT_EQ(state().awesomeness, before + c.points);
    }
    EXPECT_EQ(state().awesomeness, 4);
    EXPECT_EQ(state().GetCurrentRank(), 2);
    state().TraverseHardRoute();
    EXPECT_EQ(state().awesomeness, 4 + GlobalPlayerState::AWESOMENESS_ROUTE);
}

// The rank is the root rounded down, and a rank starts at its own square. For 24 points the rank
// is 4, which starts at 16; the next starts at 25, so the progress is (24 - 16) / (25 - 16) = 8/9.
// Negative points count as rank 0 with no progress.
TEST_F(CoinsTest, RankIsTheSquareRootOfThePointsWithProgressToTheNext) {
    struct Case {
        std::int64_t awesomeness;
        int rank;
        std::int64_t rankStart;
        float progress;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0.f}, Case{1, 1, 1, 0.f}, Case{3, 1, 1, 2.f / 3.f}, Case{4, 2, 4, 0.f},
          Case{24, 4, 16, 8.f / 9.f}, Case{25, 5, 25, 0.f}, Case{100, 10, 100, 0.f},
          Case{-7, 0, 0, 0.f}}) {  // only a damaged save holds these
        state().awesomeness = c.awesomeness;
        SCOPED_TRACE(c.awesomeness);
        EXPECT_EQ(state().GetCurrentRank(), c.rank);
        EXPECT_EQ(state().GetRankMaxAwesomeness(), c.rankStart);
        EXPECT_FLOAT_EQ(state().GetRankProgress(), c.progress);
    }
    // The root of INT64_MAX is about 3.04 billion, more than a 32-bit int holds. The checks
    // therefore ask only for a positive rank and a progress that is not negative.
    state().awesomeness = INT64_MAX;
    EXPECT_GT(state().GetCurrentRank(), 0) << "stays a valid rank";
    EXPECT_GE(state().GetRankProgress(), 0.f);

    // The overload that takes a rank returns its square, but 0 for a negative rank, where squaring
    // -1 would give 1.
    for (auto [rank, start] : {std::pair{-1, 0}, {0, 0}, {1, 1}, {2, 4}, {10, 100}})
        EXPECT_EQ(GlobalPlayerState::GetRankMaxAwesomeness(rank), start) << rank;
}

// Zero and negative values count as no stored price and give 200. A positive one is used as it is,
// even when it is lower, like 50.
TEST_F(CoinsTest, TheDesertCostsTheBasePriceUntilAPriceIsStored) {
    for (auto [stored, price] : {std::pair{0, 200}, {-3, 200}, {50, 50}, {350, 350}}) {
        state().SetDesertCost(stored);
        EXPECT_EQ(state().DesertCost(), price) << stored;
    }
}

}  // namespace
}  // namespace rotavo::test
