#include "progress/GlobalPlayerState.h"

#include <gtest/gtest.h>

#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"

namespace rotavo {
namespace {

using Level = LevelConfig::Level;

class GlobalPlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalPlayerState::ResetProgress(); }
    void TearDown() override { GlobalPlayerState::ResetProgress(); }
    GlobalPlayerState& state() { return GlobalPlayerState::Instance(); }
};

TEST_F(GlobalPlayerStateTest, ANewPlayerFliesTheStarterWithNoCoins) {
    EXPECT_EQ(state().coins, 0);
    EXPECT_EQ(state().SelectedRotavo().Id(), "starter");
    EXPECT_EQ(state().SelectedRotavo().Name(), "STARTER");
    EXPECT_EQ(state().Rotavos().size(), 1u);
    EXPECT_EQ(&state().SelectedRotavo(), state().Rotavos()[0].get());
    EXPECT_FALSE(state().HasPassedTutorial);
}

TEST_F(GlobalPlayerStateTest, RescuesPayTheStageAndContinuesSpendWithoutAFloor) {
    EXPECT_EQ(state().SavePerson(3), 3);
    EXPECT_EQ(state().coins, 3);
    state().SpendCoins(5);
    EXPECT_EQ(state().coins, -2) << "callers check the balance first";
}

TEST_F(GlobalPlayerStateTest, BestStagesPerLevelWithTheLegacyOilRigScore) {
    EXPECT_EQ(state().GetHighScore(Level::DESERT), 0);
    EXPECT_EQ(state().GetScores().count(Level::DESERT), 1u) << "reading adds the entry";
    EXPECT_TRUE(state().OnFinishLevel(Level::DESERT, 2));
    EXPECT_FALSE(state().OnFinishLevel(Level::DESERT, 2));
    EXPECT_TRUE(state().OnFinishLevel(Level::DESERT, 3));
    EXPECT_EQ(state().GetHighScore(Level::DESERT), 3);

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
    std::int64_t remaining = Timers::GetRemaining(Timer::IN_GAME_CONTINUE_COOLDOWN);
    EXPECT_LE(remaining, 10 * 60 * Timer::TICKS_PER_SECOND);
    EXPECT_GT(remaining, 10 * 60 * Timer::TICKS_PER_SECOND - Timer::TICKS_PER_SECOND);
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 0) << "each timer on its own";
    Timers::ResetTimer(Timer::UNDEFINED);
    EXPECT_EQ(Timers::GetRemaining(Timer::UNDEFINED), 0);
}

TEST_F(TimersTest, TheNineTimersAndTheirDurations) {
    struct Case {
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
