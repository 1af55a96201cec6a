/*
 * Checks how crashes and menu visits decide when the main menu opens its promotion dialog. Crashes
 * raise a static counter, and a menu visit compares it with the interval from the promotion data,
 * or with a built-in one when there is no loader. A visit that reaches the interval raises the
 * counter too, and disabling ads freezes everything.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "progress/GlobalPlayerState.h"
#include "services/ads/RemovedAllAdsManager.h"
#include "services/analytics/Analytics.h"
#include "services/promotion/PromotionManager.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The facade of the game with a loader whose built-in record sets the interval.
class AdPacingTest : public EngineTest {
protected:
    AdManager& Ads(int proprietaryAdInterval) {
        // The loader is created before the manager, so its interval is in place at the first
        // pacing call.
        auto& promotions = GameObject::Create("Promotions").AddComponent<PromotionManager>();
        promotions.failsafePromotionData.interstitialSettings.proprietaryAdInterval =
            proprietaryAdInterval;
        return GameObject::Create("Ads").AddComponent<RemovedAllAdsManager>();
    }
    // A pacing point of the main menu; true when it opened the dialog.
    static bool EnterMainMenu(AdManager& ads) {
        bool opened = false;
        // The callback writes to a local variable, so it has to run before the call returns.
        ads.ShowInterstitialIfNeeded([&] { opened = true; });
        return opened;
    }
    static std::string AnalyticsLog() {
        return FileSystem::ReadAll(DataFolder::Resolve(Analytics::LOG_FILE)).value_or("");
    }
};

TEST_F(AdPacingTest, TheDialogOpensOnceCrashesReachTheInterval) {
    AdManager& ads = Ads(3);
    ads.IncrementInterstitialCounter();
    ads.IncrementInterstitialCounter();
    EXPECT_FALSE(EnterMainMenu(ads));
    // A visit below the interval leaves the counter alone. The third crash makes it 3, which meets
    // the interval, and the visit that opens the dialog raises it to 4.
    EXPECT_EQ(AdManager::interstitialCounter, 2);

    ads.IncrementInterstitialCounter();
    EXPECT_TRUE(EnterMainMenu(ads));
    EXPECT_EQ(AdManager::interstitialCounter, 4);
    EXPECT_TRUE(EnterMainMenu(ads)) << "the counter is never reset";
    EXPECT_EQ(AdManager::interstitialCounter, 5);

    // An empty callback is allowed and still counts as a visit, from 5 to 6.
    ads.ShowInterstitialIfNeeded({});  // the selection screen: no dialog of its own
    EXPECT_EQ(AdManager::interstitialCounter, 6);
    std::string log = AnalyticsLog();
    EXPECT_NE(log.find("ShowInterstitalCrossPromo"), std::string::npos);
    EXPECT_EQ(log.find("ShowInterstitalAd"), std::string::npos) << "no interstitial is ever ready";
}

TEST_F(AdPacingTest, IntervalZeroOpensTheDialogOnTheFirstEntry) {
    AdManager& ads = Ads(0);
    // The comparison includes equality: a counter of 0 already meets an interval of 0.
    EXPECT_TRUE(EnterMainMenu(ads));
    EXPECT_EQ(AdManager::interstitialCounter, 1);
}

TEST_F(AdPacingTest, DisabledAdsStopAllPacing) {
    AdManager& ads = Ads(0);
    // With interval 0 a visit would open the dialog at once, so the switch alone explains the
    // refusal.
    GlobalPlayerState::Instance().InterstitialAdsDisabled = true;
    ads.IncrementInterstitialCounter();
    EXPECT_FALSE(EnterMainMenu(ads));
    EXPECT_EQ(AdManager::interstitialCounter, 0);
}

TEST_F(AdPacingTest, WithoutALoaderTheBuiltInIntervalHolds) {
    AdManager& ads = GameObject::Create("Ads").AddComponent<RemovedAllAdsManager>();
    // Starting one below the default keeps the test valid for whatever interval is built in. The
    // refused visit does not count, so the crash is what closes the gap.
    AdManager::interstitialCounter = InterstitialSettings{}.proprietaryAdInterval - 1;
    EXPECT_FALSE(EnterMainMenu(ads));
    ads.IncrementInterstitialCounter();
    EXPECT_TRUE(EnterMainMenu(ads));
}

}  // namespace
}  // namespace rotavo::test
