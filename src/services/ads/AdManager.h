#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace rotavo {

// The game's one door to advertising: rewarded videos for the reward screens and the pacing
// counter of interstitials. One instance sits in each scene that offers a reward.
class AdManager : public platform::Component {
public:
    // Advanced by crashes; lives for the process and is never saved.
    static int interstitialCounter;

    virtual bool IsRewardedVideoAvailable() = 0;
    // `callback` receives true when the video was watched to the end and the reward is earned.
    virtual void ShowRewardedVideo(std::function<void(bool)> callback) = 0;

    void IncrementInterstitialCounter();
};

}  // namespace rotavo
