#include "services/ads/RemovedAllAdsManager.h"

namespace rotavo {

void RemovedAllAdsManager::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (callback) callback(true);
}

}  // namespace rotavo
