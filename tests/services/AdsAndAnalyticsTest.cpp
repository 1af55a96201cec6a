/*
 * Checks the ad manager that grants rewards without showing a video, and the analytics log that
 * stores events as JSON lines. The ad tests share a static crash counter and a global switch that
 * freezes it. The analytics test redirects the data folder to a temporary one, writes two events
 * and parses the file back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "progress/GlobalPlayerState.h"
#include "services/ads/RemovedAllAdsManager.h"
#include "services/analytics/Analytics.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using namespace platform;

class AdsTest : public EngineTest {
protected:
    // Makes a new object at each call, so a test keeps the reference. The counter is static and
    // belongs to no single manager; the expected counts need it to start at zero.
    AdManager& ads() { return GameObject::Create("Ads").AddComponent<RemovedAllAdsManager>(); }
};

TEST_F(AdsTest, RewardedVideosAreGrantedBeforeTheCallReturns) {
    AdManager& manager = ads();
    EXPECT_TRUE(manager.IsRewardedVideoAvailable());
    std::vector<bool> results;
    manager.ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    // No frame is stepped in between, so the callback must have run inside the call, exactly once
    // and with true.
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(AdsTest, CrashesAdvanceTheInterstitialCounterUnlessAdsAreOff) {
    AdManager& manager = ads();
    manager.IncrementInterstitialCounter();
    manager.IncrementInterstitialCounter();
    EXPECT_EQ(AdManager::interstitialCounter, 2);
    GlobalPlayerState::Instance().InterstitialAdsDisabled = true;
    manager.IncrementInterstitialCounter();
    EXPECT_EQ(AdManager::interstitialCounter, 2);
}

TEST(AnalyticsTest, AppendsOneJsonLinePerEventToTheDataFolder) {
    TempFolder folder;
    std::filesystem::path previous = DataFolder::Path();
    DataFolder::SetOverride(folder.Path());
    Analytics::CustomEvent("start", {{"stage", 3}, {"rotavo", "STARTER"}});
    Analytics::CustomEvent("watchAd");
    // The folder is restored before the first ASSERT, because a failing ASSERT leaves the test at
    // once and would skip it.
    DataFolder::SetOverride(previous);

    std::string text = FileSystem::ReadAll(folder / Analytics::LOG_FILE).value_or("");
    std::vector<nlohmann::json> lines;
    size_t start = 0;
    // Only text ended by a newline is collected, so a last event without one would make the size
    // check fail.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0]["event"], "start");
    EXPECT_EQ(lines[0]["data"], (nlohmann::json{{"stage", 3}, {"rotavo", "STARTER"}}));
    // A date of 10 characters, a separator and a time of 8 make 19.
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 19u) << "local time, to the second";
    EXPECT_EQ(lines[1]["event"], "watchAd");
    // An event without parameters leaves the key out instead of writing null.
    EXPECT_FALSE(lines[1].contains("data"));
}

}  // namespace
}  // namespace rotavo::test
