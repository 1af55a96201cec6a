/*
 * Follows achievements from the event that earns them to the stored unlock. Each trigger test
 * signs in first, because a trigger while signed out is dropped, then buys a model, clears a stage
 * or calls the trigger directly. The result is read after the services have been reset, so it has
 * to come from what was kept and not from memory. A separate test checks that each listed
 * achievement has an identifier that maps back to it and existing texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/hangar/SelectRotavo.h"
#include "level/LevelSandbox.h"
#include "platform/engine/SceneManager.h"
#include "platform/localization/Localization.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/StatsUtil.h"
#include "services/achievements/AchievementUtil.h"
#include "services/gameservices/GameServices.h"
#include "services/gameservices/LocalAchievements.h"
#include "services/gameservices/LogCapture.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using A = AchievementEnum;

// Signs the local player in; `wait` runs the frames until the answer is in.
void SignIn(const std::function<void(double seconds)>& wait) {
    // The waiting is passed in because StepSeconds belongs to the fixtures, and two different ones
    // share this helper. The extra 0.1 second carries the clock past the sign-in delay.
    GameServices::Activate();
    GameServices::Authenticate({});
    wait(GameServices::SIGN_IN_SECONDS + 0.1);
    ASSERT_TRUE(GameServices::IsAuthenticated());
}

// Unlocked for the services and still so in the next run of the game.
bool KeptUnlocked(A achievement) {
    // The reset discards the running services, so call this after the game steps that should earn
    // something.
    GameServices::Reset();
    for (const AchievementUtil::Entry& entry : AchievementUtil::AndroidIds())
        if (entry.achievement == achievement)
            return GameServices::Achievements().IsUnlocked(entry.id);
    // An achievement without an entry in the list ends here, so false means either locked or not
    // listed.
    return false;
}

TEST(AchievementCatalogueTest, EveryAchievementTheServicesKnowHasItsTexts) {
    ASSERT_EQ(AchievementUtil::AndroidIds().size(), 28u);
    for (const AchievementUtil::Entry& entry : AchievementUtil::AndroidIds()) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(AchievementUtil::AchievementForId(entry.id), entry.achievement);
        // Get hands back the key itself when there is no text, which is what the comparison
        // detects.
        for (const std::string& key : {entry.titleKey, entry.descriptionKey})
            EXPECT_NE(Localization::Get(key), key) << "missing text " << key;
    }
    EXPECT_EQ(AchievementUtil::AndroidIds()[1].titleKey, "achievement.pestControl.title");
    EXPECT_FALSE(AchievementUtil::AchievementForId("achievement_wrecked"));
}

class AchievementTriggerTest : public EngineTest {
protected:
    void SignedIn() {
        SignIn([this](double seconds) { StepSeconds(seconds); });
    }
};

TEST_F(AchievementTriggerTest, SignedOutATriggerIsLostAndNothingIsLogged) {
    LogCapture log;
    AchievementUtil::TriggerAchievement(A::STUNTMAN);
    EXPECT_FALSE(log.Has("STUNTMAN"));
    // Signing in later would not bring the unlock back, as the trigger is not queued.
    EXPECT_FALSE(KeptUnlocked(A::STUNTMAN));
}

TEST_F(AchievementTriggerTest, OneWithoutAnIdentifierIsRefusedByTheServices) {
    SignedIn();
    LogCapture log;
    // WRECKED has no entry in the list, so the services are asked for an empty identifier and
    // unlock nothing.
    AchievementUtil::TriggerAchievement(A::WRECKED);
    EXPECT_TRUE(log.Has("no achievement has the identifier \"\"")) << log.Warnings();
    EXPECT_TRUE(GameServices::Achievements().Unlocked().empty());
}

TEST_F(AchievementTriggerTest, BuyingAModelInTheHangarUnlocksItsAchievements) {
    SignedIn();
    GlobalPlayerState::Instance().coins = 1000;
    SceneManager::LoadScene("selectrotavo");
    Step(2);
    // The loop below ends only if NextRotavo cycles through a model with the id "imaginary".
    SelectRotavo& screen = *SceneManager::FindObjectOfType<SelectRotavo>();
    while (screen.DisplayedRotavo->Id() != "imaginary") screen.NextRotavo();
    screen.PurchaseRotavo();
    Step();
    ASSERT_TRUE(screen.DisplayedRotavo->Unlocked);
    EXPECT_TRUE(KeptUnlocked(A::GET_TO_DA_ROTAVO));
    EXPECT_TRUE(KeptUnlocked(A::ROSES_ARE_RED_FALCON_IS_BLUE));
    // One purchase earns the two above; this one serves as the counterexample.
    EXPECT_FALSE(KeptUnlocked(A::BLACK_RESCUE_OPS));
}

class AchievementInLevelTest : public LevelSandbox {
protected:
    void RunningStage(int stage) {
        // Signing in comes before the level starts, so no trigger is lost. The stage number is
        // static and must be set before LoadLevel.
        SignIn([this](double seconds) { StepSeconds(seconds); });
        LevelConfig::levelNumber = stage;
        LoadLevel();
        EndCameraDrive();
    }
};

TEST_F(AchievementInLevelTest, ClearingStageTenAndTheFifthRescueUnlockTheirs) {
    // Three earlier rescues plus the one here make four, one short of GETTING_WARMED_UP, so the
    // stage alone accounts for ACE_PILOT.
    StatsUtil::AddInt(StatsUtil::Stat::SAVES, 3);
    RunningStage(10);
    SaveEveryone();
    Step();
    ASSERT_EQ(config().levelState, LevelConfig::LevelState::FINISHED);
    EXPECT_FALSE(KeptUnlocked(A::GETTING_WARMED_UP)) << "the fourth rescue";
    EXPECT_TRUE(KeptUnlocked(A::ACE_PILOT));
    EXPECT_FALSE(KeptUnlocked(A::TOP_GUN));
}

TEST_F(AchievementInLevelTest, TheFifthRescueIsGettingWarmedUp) {
    // Four earlier rescues plus this one reach five, while stage 1 is too early for ACE_PILOT.
    StatsUtil::AddInt(StatsUtil::Stat::SAVES, 4);
    RunningStage(1);
    SaveEveryone();
    Step();
    EXPECT_TRUE(KeptUnlocked(A::GETTING_WARMED_UP));
    EXPECT_FALSE(KeptUnlocked(A::ACE_PILOT));
}

}  // namespace
}  // namespace rotavo::test
