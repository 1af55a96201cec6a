/*
 * Turns the pause screen's buttons into calls on the level controller, which Awake finds together
 * with the play button. The controller decides what follows; this class changes no screen or time
 * scale itself, and its operations do nothing without a controller.
 */
#include "level/menus/PauseMenu.h"

#include "level/LevelConfig.h"
#include "level/menus/MenuFocus.h"
#include "level/menus/MenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void PauseMenu::Reflect(Fields& fields) {
    fields.Operation("Resume", [this] { Resume(); });
    fields.Operation("Restart", [this] { Restart(); });
    fields.Operation("Home", [this] { Home(); });
    fields.Operation("Tutorial", [this] { Tutorial(); });
}

void PauseMenu::Awake() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
    if (Transform* play = transform().Find(MenuManager::PAUSE_PLAY_BUTTON_PATH))
        playButton = &play->gameObject();
}

// Runs on every opening, so the focus returns to the play button after a visit to the help
// overlay. It uses the button found in Awake; an empty one leaves the selection cleared.
void PauseMenu::OnEnable() {
    if (PlatformUtil::IsControllerPlatform())
        StartSequence(MenuFocus::SelectOneFrameLater({playButton}));
}

void PauseMenu::Resume() {
    if (LevelConfig* level = levelConfig.Get()) level->Resume();
}

void PauseMenu::Restart() {
    if (LevelConfig* level = levelConfig.Get()) level->StartOver();
}

void PauseMenu::Home() {
    if (LevelConfig* level = levelConfig.Get()) level->GoToMainMenu();
}

void PauseMenu::Tutorial() {
    if (LevelConfig* level = levelConfig.Get()) level->Tutorial();
}

}  // namespace rotavo
