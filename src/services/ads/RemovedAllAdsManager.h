#pragma once

#include "services/ads/AdManager.h"

namespace rotavo {

class PromotionManager;

// The game has no ad network: every rewarded video counts as watched at once and no
// interstitial is ever ready, so each due pacing point opens the cross-promotion dialog. The
// cooldown timers of the reward buttons still pace the videos.
class RemovedAllAdsManager : public AdManager {
public:
    void Init() override {}
    bool IsRewardedVideoAvailable() override { return true; }
    bool IsOfferwallAvailable() override { return false; }
    bool IsInterstitialReady() override { return false; }
    // The reward is granted before this returns.
    void ShowRewardedVideo(std::function<void(bool)> callback) override;
    void ShowOfferwall() override {}
    void ShowInterstitial() override {}
    void LoadInterstitial() override {}

protected:
    // The downloaded settings once the document has loaded, the built-in ones until then.
    InterstitialSettings GetInterstitialSettings() override;

private:
    platform::Ref<PromotionManager> promotionManager;
};

}  // namespace rotavo
