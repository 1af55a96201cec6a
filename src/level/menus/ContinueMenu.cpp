/*
 * Connects the continue dialog to the level: Awake finds the two buttons and the LevelConfig, and
 * the operations registered in Reflect pass the player's choice on to that level. The menu handles
 * neither payment nor video itself, and without a LevelConfig the three choices do nothing.
 */
#include "level/menus/ContinueMenu.h"

#include "level/LevelConfig.h"
#include "level/menus/MenuFocus.h"
#include "level/menus/MenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

namespace {

ui::Button* ButtonAt(Transform& root, const char* path) {
    Transform* child = root.Find(path);
    // Null covers both a missing child and a child without a Button; OnEnable leaves such a button
    // out of the focus list.
    return child ? child->gameObject().GetComponent<ui::Button>() : nullptr;
}

}  // namespace

void ContinueMenu::Reflect(Fields& fields) {
    // Registered as a getter, so a change of the level's price shows at the next read.
    fields.Property("CoinsPerContinue", [this] { return CoinsPerContinue(); });
    fields.Operation("ContinueWithCoins", [this] { ContinueWithCoins(); });
    fields.Operation("ContinueWithVideo", [this] { ContinueWithVideo(); });
    fields.Operation("StopPlaying", [this] { StopPlaying(); });
}

void ContinueMenu::Awake() {
    coinContinueButton = ButtonAt(transform(), MenuManager::COIN_CONTINUE_PATH);
    videoContinueButton = ButtonAt(transform(), MenuManager::VIDEO_CONTINUE_PATH);
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
}

void ContinueMenu::OnEnable() {
    if (!PlatformUtil::IsControllerPlatform()) return;
    // The coin button when the player can pay, else the video button, so the first "Submit"
    // does something.
    std::vector<Ref<GameObject>> focus;
    for (ui::Button* button : {coinContinueButton.Get(), videoContinueButton.Get()})
        if (button) focus.emplace_back(&button->gameObject());
    StartSequence(MenuFocus::SelectOneFrameLater(std::move(focus)));
}

int ContinueMenu::CoinsPerContinue() const {
    LevelConfig* level = levelConfig.Get();
    // The label needs a number even when there is no level, so the constant stands in.
    return level ? level->coinsPerContinue : LevelConfig::MIN_COINS_PER_CONTINUE;
}

void ContinueMenu::ContinueWithCoins() {
    if (LevelConfig* level = levelConfig.Get()) level->ContinueWithCoins();
}

void ContinueMenu::ContinueWithVideo() {
    if (LevelConfig* level = levelConfig.Get()) level->ContinueWithVideo();
}

void ContinueMenu::StopPlaying() {
    // Declining ends the run through Die, the same call the countdown bar makes when its time is
    // up.
    if (LevelConfig* level = levelConfig.Get()) level->Die();
}

}  // namespace rotavo
