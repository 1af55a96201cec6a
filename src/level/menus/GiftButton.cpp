/*
 * Hands out coins when the cooldown has run out, then restarts the cooldown and schedules a
 * notification for its end. Start caches the components, Update copies the button's interactable
 * state to the sparkle, and GiveFreeGift does the payout and starts the sound sequence.
 */
#include "level/menus/GiftButton.h"

#include <chrono>

#include "level/CoinTextUpdater.h"
#include "level/LevelConfig.h"
#include "level/menus/FinishedMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/notifications/PushNotificationUtil.h"

namespace rotavo {

using namespace platform;

void GiftButton::Reflect(Fields& fields) {
    fields.Operation("GiveFreeGift", [this] { GiveFreeGift(); });
}

void GiftButton::Start() {
    finishedMenu = gameObject().GetComponentInParent<FinishedMenu>();
    audioSource = GetComponent<AudioSource>();
    button = GetComponent<ui::Button>();
    if (Transform* sparkle = transform().Find(SPARKLE_NAME)) uiSparkle = &sparkle->gameObject();
}

void GiftButton::Update() {
    GameObject* sparkle = uiSparkle.Get();
    const ui::Button* own = button.Get();
    if (!sparkle || !own) return;
    bool ready = own->IsInteractable();
    if (sparkle->ActiveSelf() != ready) sparkle->SetActive(ready);
}

void GiftButton::GiveFreeGift() {
    // Checked here as well as through the button's state, because the operation can be called
    // without a click. A call during the cooldown changes nothing.
    if (Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN) > 0) return;

    GlobalPlayerState::Instance().GiveCoins(GIFT_COINS);
    GlobalPlayerState::Save();
    // The HUD's counter too, hidden under the results.
    for (CoinTextUpdater* counter :
         SceneManager::FindObjectsOfType<CoinTextUpdater>(Inactive::Include))
        counter->UpdateCoinText();
    if (audioSource) StartSequence(PlayGiftSound());

    // Must come before the notification time is worked out: the remaining time was zero or less
    // until this reset.
    Timers::ResetTimer(Timer::FREE_GIFT_COOLDOWN);
    // The remaining time is in timer ticks, so 3600 * TICKS_PER_SECOND ticks become one hour from
    // now. The cast is needed because the system clock may count in coarser units.
    auto ready = std::chrono::system_clock::now() +
                 std::chrono::duration_cast<std::chrono::system_clock::duration>(
                     std::chrono::duration<std::int64_t, std::ratio<1, Timer::TICKS_PER_SECOND>>(
                         Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN)));
    PushNotificationUtil::SendNotification(Localization::Get(Constants::FREE_GIFT_AVAILABLE), ready,
                                           false, Constants::FREE_GIFT_ID);

    if (FinishedMenu* menu = finishedMenu.Get()) menu->HighlightPlayButton();
}

Sequence GiftButton::PlayGiftSound() {
    // Plays at 0, 0.125 and 0.25 seconds; the first has no wait. The source is looked up again
    // after each wait, as it may be gone by then.
    for (int i = 0; i < SOUND_REPEATS; ++i) {
        if (i > 0) co_await WaitForSecondsRealtime{SOUND_SPACING_SECONDS};
        if (AudioSource* source = audioSource.Get()) source->PlayOneShot(source->clip);
    }
}

}  // namespace rotavo
