#pragma once

#include "services/ads/AdManager.h"

namespace rotavo {

// The game has no ad network: every rewarded video counts as watched at once.
class RemovedAllAdsManager : public AdManager {
public:
    bool IsRewardedVideoAvailable() override { return true; }
    // The reward is granted before this returns.
    void ShowRewardedVideo(std::function<void(bool)> callback) override;
};

}  // namespace rotavo
