/*
 * Paces interstitials with one counter shared by all AdManager instances, so it carries over
 * between scenes. Crashes raise the counter and may preload an ad; pacing points compare it with
 * the interval and show an ad or the cross-promotion. Subclasses supply the settings and the
 * actual ad calls.
 */
#include "services/ads/AdManager.h"

#include "progress/GlobalPlayerState.h"
#include "services/analytics/Analytics.h"
#include "services/logging/Log.h"

namespace rotavo {

namespace {

constexpr const char* ADS_DISABLED = "AdManager> Interstitial ads are disabled.";

bool AdsDisabled() {
    if (!GlobalPlayerState::Instance().InterstitialAdsDisabled) return false;
    Log::Debug(ADS_DISABLED);
    return true;
}

}  // namespace

int AdManager::interstitialCounter = 0;

// With an interval of 3, a counter of 2 does nothing here and 3 or more goes on. The counter is
// not reset on either path; that is left to the subclass through ResetInterstitialCounter.
void AdManager::ShowInterstitialIfNeeded(const std::function<void()>& crossPromoDialogCallback) {
    if (AdsDisabled()) return;
    if (interstitialCounter < GetInterstitialSettings().proprietaryAdInterval) return;
    Log::Debug("AdManager> Attempting to show interstital, counter value {0}", interstitialCounter);
    if (IsInterstitialReady()) {
        Analytics::CustomEvent("ShowInterstitalAd");
        Log::Debug("AdManager> Showing interstitial");
        ShowInterstitial();
        return;
    }
    Log::Debug(
        "AdManager> Interstitial not ready, showing proprietary crosspromo and trying to cache new "
        "interstitial");
    Analytics::CustomEvent("ShowInterstitalCrossPromo");
    // Besides counting, this asks for a new ad through LoadInterstitialIfNecessary, since the
    // counter is already past the loading threshold.
    IncrementInterstitialCounter();
    if (crossPromoDialogCallback) crossPromoDialogCallback();
}

void AdManager::IncrementInterstitialCounter() {
    if (AdsDisabled()) return;
    ++interstitialCounter;
    Log::Debug("AdManager> Incrementing interstitialCounter it is now {0}", interstitialCounter);
    LoadInterstitialIfNecessary();
}

void AdManager::LoadInterstitialIfNecessary() {
    if (AdsDisabled()) return;
    Log::Debug("AdManager> Loading interstitial ad if necessary");
    // Loading starts one step early to give the ad time to arrive: with an interval of 3, from a
    // counter of 2.
    if (interstitialCounter >= GetInterstitialSettings().proprietaryAdInterval - 1 &&
        !IsInterstitialReady()) {
        Log::Debug("AdManager> Loading interstitial ad since we need to display it soon");
        LoadInterstitial();
    }
}

void AdManager::ResetInterstitialCounter() {
    Log::Debug("AdManager> Reseting interstitialCounter to 0");
    interstitialCounter = 0;
}

}  // namespace rotavo
