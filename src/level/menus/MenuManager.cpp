/*
 * Switches the level's screens on and off. Awake finds the screen roots under the tagged canvas
 * and opens the HUD; after that each public Show method prepares what its screen needs and passes
 * the set of visible roots to the private Show, which records the state and applies the set. A
 * root that was not found is skipped, so the state can change with nothing to display.
 */
#include "level/menus/MenuManager.h"

#include "level/LevelConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "progress/Constants.h"
#include "services/PlatformUtil.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

// Skips a root that is already in the wanted state, so a screen that stays up is not switched
// again.
void SetShown(const Ref<GameObject>& screen, bool shown) {
    if (GameObject* root = screen.Get(); root && root->ActiveSelf() != shown)
        root->SetActive(shown);
}

// Gives null both for a missing screen and for a missing child, so callers need one check.
GameObject* ChildAt(const Ref<GameObject>& screen, const char* path) {
    GameObject* root = screen.Get();
    Transform* child = root ? root->transform().Find(path) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

}  // namespace

void MenuManager::Reflect(Fields& fields) {
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void MenuManager::Awake() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
    GameObject* canvas = SceneManager::FindWithTag(Constants::TAG_MENU_CANVAS);
    // Without a canvas the roots stay empty and the HUD is not opened, though later Show calls
    // still update the state.
    if (!canvas) {
        Log::Debug("Unable to find menu canvas");
        return;
    }
    auto find = [canvas](const char* name) -> GameObject* {
        Transform* root = canvas->transform().Find(name);
        return root ? &root->gameObject() : nullptr;
    };
    hud = find(HUD_NAME);
    continueMenu = find(CONTINUE_MENU_NAME);
    finishedMenu = find(FINISHED_MENU_NAME);
    pauseMenu = find(PAUSE_MENU_NAME);
    tutorial = find(TUTORIAL_NAME);
    tvosTutorial = find(TVOS_TUTORIAL_NAME);
    completeMenu = find(COMPLETE_MENU_NAME);
    ShowHud();
}

void MenuManager::ShowHud() {
    Show(MenuState::HUD, {.hud = true});
}

void MenuManager::ShowContinueMenu() {
    // Before the screen opens, so its focus sees whether the coin button works.
    GameObject* coins = ChildAt(continueMenu, COIN_CONTINUE_PATH);
    ui::Button* button = coins ? coins->GetComponent<ui::Button>() : nullptr;
    // With no button or no level controller, the button keeps the state it had.
    if (LevelConfig* level = levelConfig.Get(); button && level)
        button->interactable = level->ContinuePossibleWithCoins();
    Show(MenuState::CONTINUE_MENU, {.continueMenu = true});
}

void MenuManager::ShowFinishedMenu(bool isHighScore) {
    Show(MenuState::FINISHED_MENU, {.finishedMenu = true});
    // Set on every opening, so a badge left from an earlier high score is hidden again when this
    // run has none.
    if (GameObject* badge = ChildAt(finishedMenu, NEW_HIGH_SCORE_PATH))
        badge->SetActive(isHighScore);
    LevelConfig::isHighScore = false;
}

void MenuManager::ShowPauseMenu() {
    Show(MenuState::PAUSE_MENU, {.pauseMenu = true});
}

void MenuManager::ShowTutorial() {
    // Time stays frozen when another screen opens: no Show method here sets the scale back, so
    // whoever leaves the tutorial has to.
    Time::SetTimeScale(0.f);
    Show(MenuState::TUTORIAL, {.tutorial = true});
}

void MenuManager::ShowCompleteMenu() {
    Show(MenuState::COMPLETE_MENU, {.hud = true, .completeMenu = true});
}

void MenuManager::Show(MenuState shown, Screens screens) {
    state = shown;
    // Hidden first, so the screen shown last takes the focus it asks for. The television has a
    // help overlay of its own.
    bool television = PlatformUtil::Current() == PlatformUtil::Platform::APPLE_TV;
    // Each root is paired with its wanted state. A tutorial request turns on exactly one of the
    // two overlays: on the television tvosTutorial is on and tutorial off, elsewhere the reverse.
    // For the complete menu both hud and completeMenu are on, so a visible HUD is left untouched.
    std::pair<const Ref<GameObject>*, bool> roots[] = {
        {&hud, screens.hud},
        {&continueMenu, screens.continueMenu},
        {&finishedMenu, screens.finishedMenu},
        {&pauseMenu, screens.pauseMenu},
        {&tutorial, screens.tutorial && !television},
        {&tvosTutorial, screens.tutorial && television},
        {&completeMenu, screens.completeMenu},
    };
    for (auto& [root, on] : roots)
        if (!on) SetShown(*root, false);
    for (auto& [root, on] : roots)
        if (on) SetShown(*root, true);
}

}  // namespace rotavo
