#include "services/ads/AdManager.h"

#include "progress/GlobalPlayerState.h"
#include "services/logging/Log.h"

namespace rotavo {

int AdManager::interstitialCounter = 0;

void AdManager::IncrementInterstitialCounter() {
    if (GlobalPlayerState::Instance().InterstitialAdsDisabled) {
        Log::Debug("AdManager> Interstitial ads are disabled.");
        return;
    }
    ++interstitialCounter;
    Log::Debug("AdManager> Incrementing interstitialCounter it is now {}", interstitialCounter);
}

}  // namespace rotavo
