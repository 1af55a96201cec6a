/*
 * Keeps the button's clickable state current from two sources: ad availability, asked when the
 * object is enabled, and the level's own condition, asked in Update.
 */
#include "level/menus/ContinueWithAdButton.h"

#include "level/LevelConfig.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "services/ads/AdManager.h"

namespace rotavo {

using namespace platform;

void ContinueWithAdButton::Reflect(Fields& fields) {
    fields.Property("adReady", [this] { return adReady; });
}

void ContinueWithAdButton::Awake() {
    button = GetComponent<ui::Button>();
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
    adManager = SceneManager::FindObjectOfType<AdManager>();
}

void ContinueWithAdButton::OnEnable() {
    // Without an ad facade the last answer stands.
    if (AdManager* ads = adManager.Get()) adReady = ads->IsRewardedVideoAvailable();
    // Sets the button at once, so it does not keep an old state until the next regular Update.
    Update();
}

void ContinueWithAdButton::Update() {
    ui::Button* own = button.Get();
    LevelConfig* level = levelConfig.Get();
    // Without a level the button is not clickable.
    if (own) own->interactable = adReady && level && level->ContinuePossibleWithVideo();
}

}  // namespace rotavo
