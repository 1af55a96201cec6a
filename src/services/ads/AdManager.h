#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "services/promotion/PromotionData.h"

namespace rotavo {

// The game's one door to advertising: rewarded videos for the reward screens and the pacing of
// interstitials. One instance sits in each scene that offers a reward or paces ads. Crashes and
// pacing points advance a counter; once it reaches the interval the cross-promotion document
// sets, a pacing point shows an interstitial, or the game's own cross-promotion dialog when none
// is ready.
class AdManager : public platform::Component {
public:
    // Lives for the process and is never saved.
    static int interstitialCounter;

    virtual void Init() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsOfferwallAvailable() = 0;
    virtual bool IsInterstitialReady() = 0;
    // `callback` receives true when the video was watched to the end and the reward is earned.
    virtual void ShowRewardedVideo(std::function<void(bool)> callback) = 0;
    virtual void ShowOfferwall() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadInterstitial() = 0;

    // A pacing point (entering the main menu or the selection screen). `crossPromoDialogCallback`
    // opens the cross-promotion dialog; empty where the screen has none.
    void ShowInterstitialIfNeeded(const std::function<void()>& crossPromoDialogCallback);
    // Each crash of the helicopter.
    void IncrementInterstitialCounter();
    void LoadInterstitialIfNecessary();
    // For facades that show real interstitials, after one was shown.
    void ResetInterstitialCounter();

protected:
    virtual InterstitialSettings GetInterstitialSettings() = 0;
};

}  // namespace rotavo
