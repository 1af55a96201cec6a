/*
 * Stands in for an ad network: rewards are granted synchronously, and the pacing interval used by
 * AdManager comes from the promotion data.
 */
#include "services/ads/RemovedAllAdsManager.h"

#include "platform/engine/SceneManager.h"
#include "services/promotion/PromotionManager.h"

namespace rotavo {

void RemovedAllAdsManager::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

InterstitialSettings RemovedAllAdsManager::GetInterstitialSettings() {
    // Looked up on first need and kept; while none is found, each call tries again.
    if (!promotionManager) promotionManager = PromotionManager::Instance();
    if (PromotionManager* promotions = promotionManager.Get())
        return promotions->GetPromotionData().interstitialSettings;
    // Without a loader in the game, the built-in pacing.
    return InterstitialSettings{};
}

}  // namespace rotavo
