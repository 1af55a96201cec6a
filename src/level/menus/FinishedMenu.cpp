/*
 * Runs the screen shown when a run has ended. Awake looks up the play button and the level
 * controller, and each OnEnable relies on both: it picks the results rows for the kind of run and
 * moves the focus to the play button. The button operations and the cancel key forward to the
 * level controller and do nothing when the scene has none.
 */
#include "level/menus/FinishedMenu.h"

#include "level/LevelConfig.h"
#include "level/menus/MenuFocus.h"
#include "level/menus/MenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void FinishedMenu::Reflect(Fields& fields) {
    fields.Field("results", results);
    fields.Object("LevelConfig", [this] { return levelConfig.Get(); });
    fields.Operation("Restart", [this] { Restart(); });
    fields.Operation("Home", [this] { Home(); });
    fields.Operation("SelectRotavo", [this] { SelectRotavo(); });
    fields.Operation("HighlightPlayButton", [this] { HighlightPlayButton(); });
}

void FinishedMenu::Awake() {
    if (Transform* play = transform().Find(MenuManager::FINISHED_PLAY_BUTTON_PATH))
        playButton = &play->gameObject();
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
}

void FinishedMenu::OnEnable() {
    results.ShowFor(levelConfig.Get());
    HighlightPlayButton();
}

void FinishedMenu::Update() {
    if (Input::GetButtonDown("Cancel")) Home();
}

void FinishedMenu::Restart() {
    if (LevelConfig* level = levelConfig.Get()) level->StartOver();
}

void FinishedMenu::Home() {
    if (LevelConfig* level = levelConfig.Get()) level->GoToMainMenu();
}

void FinishedMenu::SelectRotavo() {
    if (LevelConfig* level = levelConfig.Get()) level->SelectRotavo();
}

// GiftButton calls this too, after handing out a gift. If Awake found no play button, the empty
// candidate is skipped and the selection is only cleared.
void FinishedMenu::HighlightPlayButton() {
    if (PlatformUtil::IsControllerPlatform())
        StartSequence(MenuFocus::SelectOneFrameLater({playButton}));
}

}  // namespace rotavo
