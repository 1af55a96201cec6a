/*
 * Changes process-wide state of the engine and the game, calls EngineSetup::ResetProcessState once
 * and checks that the starting values are back. The test program's listener makes the same call
 * before each test, so a value that slipped through here could make other tests depend on their
 * order.
 */
#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "level/LevelConfig.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/Preferences.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/Timers.h"
#include "services/achievements/AchievementUtil.h"
#include "services/ads/AdManager.h"

namespace rotavo {
namespace {

using namespace platform;

// What one test may leave behind must not reach the next, in whatever order they run.
TEST(ProcessStateTest, TheResetLeavesNothingOfWhatRanBefore) {
    Layers::ResetToDefaults();
    // Takes the place of the layer's usual name, which must read "Wreckage" again after the reset.
    Layers::SetName(9, "Scratch");
    Time::SetTimeScale(0.f);
    Random::Shared().Seed(99);
    Preferences::SetInt("scratch", 1);
    Localization::SelectCulture("de");
    LevelConfig::levelNumber = 12;
    LevelConfig::levelData = u"S0P";
    LevelConfig::isHighScore = true;
    GlobalPlayerState::Instance().coins = 500;
    GlobalPlayerState::ALL_ROTAVOS[0]->Power = 3;
    AdManager::interstitialCounter = 4;
    AchievementUtil::TriggerAchievement(AchievementEnum::STUNTMAN);
    // A clock that stands still at 42 makes the replacement easy to tell: NowTicks gives 42 for as
    // long as it is installed.
    Timers::SetClock([] { return std::int64_t{42}; });

    EngineSetup::ResetProcessState();

    // A piece of state is covered only when it is changed before the reset and checked after it; a
    // check alone would also pass on a value that was never touched.
    EXPECT_EQ(Layers::NameToLayer("Player"), 8) << "the content's layer names";
    EXPECT_EQ(Layers::LayerToName(9), "Wreckage");
    EXPECT_EQ(Time::TimeScale(), 1.f);
    // Compares the first draw with that of a newly made Random, so the test needs no fixed number.
    // Had the seed of 99 survived, the two sequences would differ.
    EXPECT_EQ(Random::Shared().NextUInt(), Random().NextUInt()) << "the unseeded sequence";
    EXPECT_FALSE(Preferences::HasKey("scratch")) << "what was never saved is gone";
    EXPECT_EQ(Localization::CurrentCulture(), "en");
    EXPECT_EQ(LevelConfig::levelNumber, 1);
    EXPECT_TRUE(LevelConfig::levelData.empty());
    EXPECT_FALSE(LevelConfig::isHighScore);
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 0) << "a new player: the data folder is empty";
    EXPECT_EQ(GlobalPlayerState::ALL_ROTAVOS[0]->Power, 0);
    EXPECT_EQ(AdManager::interstitialCounter, 0);
    EXPECT_TRUE(AchievementUtil::Triggered().empty());
    EXPECT_NE(Timers::NowTicks(), 42) << "the wall clock again";
}

}  // namespace
}  // namespace rotavo
