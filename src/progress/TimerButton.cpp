/*
 * Keeps a button's interactable flag in step with a cooldown timer. Awake finds the button and
 * attaches the click listener, OnEnable samples whether a video is available, Start sets the first
 * state, and Update works the state out again from then on. A click can restart the timer, which
 * the next Update then sees as running.
 */
#include "progress/TimerButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "progress/Timers.h"
#include "services/ads/AdManager.h"

namespace rotavo {

using platform::SceneManager;

void TimerButton::Reflect(platform::Fields& fields) {
    fields.Field("timerId", timerId);
    fields.Field("clickResetsTimer", clickResetsTimer);
    fields.Field("requiresAds", requiresAds);
    fields.Field("hidesButtonWhenTimerActive", hidesButtonWhenTimerActive);
    fields.Field("forceInteractableToDisabled", forceInteractableToDisabled);
}

void TimerButton::Awake() {
    adManager = SceneManager::FindObjectOfType<AdManager>();
    button = GetComponent<platform::ui::Button>();
    if (!button) {
        platform::Logger::Warning("TimerButton on \"" + gameObject().Name() +
                                  "\" needs a Button on its object");
        // Leaves button empty and listener at 0; the later methods test for this and do nothing to
        // the button.
        return;
    }
    listener = button->AddListener([this] { OnClick(); });
}

void TimerButton::OnEnable() {
    // adReady keeps its initial true here, so a button that needs no video is never held back by
    // it.
    if (!requiresAds) return;
    // Without an ad facade in the scene there is no video to offer.
    AdManager* ads = adManager.Get();
    // Sampled only on enabling, so a video that arrives later counts from the next time the
    // component is enabled.
    adReady = ads && ads->IsRewardedVideoAvailable();
}

void TimerButton::Start() {
    platform::ui::Button* own = button.Get();
    if (!own) return;
    // The forced state comes before the timer test, so a forced button is disabled but not hidden.
    if (forceInteractableToDisabled) {
        own->interactable = false;
    } else if (TimerRunning()) {
        if (hidesButtonWhenTimerActive) {
            // Deactivates the whole object, not just the button.
            gameObject().SetActive(false);
        } else {
            own->interactable = false;
        }
    }
}

void TimerButton::Update() {
    platform::ui::Button* own = button.Get();
    if (!own) return;
    // All three conditions must hold; this replaces whatever Start set.
    own->interactable = !forceInteractableToDisabled && adReady && !TimerRunning();
}

void TimerButton::OnDestroy() {
    if (platform::ui::Button* own = button.Get(); own && listener != 0) {
        own->RemoveListener(listener);
    }
}

bool TimerButton::TimerRunning() const {
    // An unknown id resolves to Timer::UNDEFINED and counts as not running, with a warning logged
    // at each call.
    return Timers::GetRemaining(timerId) > 0;
}

// The button runs its listeners only while it is interactable.
void TimerButton::OnClick() {
    if (clickResetsTimer) Timers::ResetTimer(timerId);
}

}  // namespace rotavo
