/*
 * Offers a rewarded video and, once it has been watched to the end, restarts the doubler's timers
 * and schedules a notification for the end of the cooldown. Content reaches it through the two
 * operations declared in Reflect. ActivateCoinDoubler only starts the video; the reward waits for
 * the callback, which runs DoActivate.
 */
#include "frontend/hangar/CoinDoubler.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "frontend/hangar/SelectRotavo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/localization/Localization.h"
#include "progress/Constants.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/ads/AdManager.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/logging/Log.h"
#include "services/notifications/PushNotificationUtil.h"
#include "services/rating/AppiraterUtil.h"

namespace rotavo {

using namespace platform;

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// For the log line only. localtime_r fills the caller's own struct, not a shared static one.
std::string LocalTimeText(PushNotificationUtil::FireDate date) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream text;
    text << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return text.str();
}

}  // namespace

void CoinDoubler::Reflect(Fields& fields) {
    fields.Field("dialog", dialog);
    fields.Operation("OpenDialog", [this] { OpenDialog(); });
    fields.Operation("ActivateCoinDoubler", [this] { ActivateCoinDoubler(); });
}

void CoinDoubler::Start() {
    selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
}

void CoinDoubler::OpenDialog() {
    // This toggles, so DoActivate's closing call hides the dialog only if it is still open.
    if (GameObject* shown = dialog.Get()) shown->SetActive(!shown->ActiveSelf());
}

void CoinDoubler::ActivateCoinDoubler() {
    // Looked up on first use, and again if the manager found earlier is gone. With no manager or
    // no video ready, nothing happens.
    if (!adManager) adManager = SceneManager::FindObjectOfType<AdManager>();
    AdManager* ads = adManager.Get();
    if (ads && ads->IsRewardedVideoAvailable())
        ads->ShowRewardedVideo([self = Ref<CoinDoubler>(this)](bool finished) {
            // The video may outlast this component, so the callback holds a Ref and does nothing
            // once it no longer resolves.
            if (CoinDoubler* doubler = self.Get()) doubler->DoActivate(finished);
        });
}

void CoinDoubler::DoActivate(bool adFinished) {
    // A video broken off early earns nothing and leaves the timers as they were.
    if (!adFinished) return;
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD_COOLDOWN);
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
    // The cooldown is reset above, before its remaining time is read here. That time is in ticks
    // of 100 nanoseconds, so 600,000,000 of them put the notification one minute from now.
    PushNotificationUtil::FireDate fireDate =
        std::chrono::system_clock::now() +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            Ticks(Timers::GetRemaining(Timer::COIN_DOUBLER_AD_COOLDOWN)));
    Log::Debug("Scheduling notification to {}", LocalTimeText(fireDate));
    PushNotificationUtil::SendNotification(
        Localization::Get(Constants::NOTIFICATION_COIN_DOUBLER_AVAILABLE), fireDate, false,
        Constants::COIN_DOUBLER_ID);
    AppiraterUtil::SignificantAppiraterEvent();
    Analytics::CustomEvent(AnalyticsEvents::USE_COIN_DOUBLER);
    Analytics::CustomEvent(AnalyticsEvents::WATCH_AD);
    if (SelectRotavo* screen = selectRotavo.Get()) screen->HighlightPlayButton();
    OpenDialog();
}

}  // namespace rotavo
