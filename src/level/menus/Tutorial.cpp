/*
 * Runs the help overlay: its diagram restarts each time the loop time has passed, and closing it
 * leads to the pause menu or back to the HUD, depending on the platform. OnEnable resets the loop
 * clock and, on controller platforms, focuses the close button.
 */
#include "level/menus/Tutorial.h"

#include "frontend/EntryTween.h"
#include "level/LevelConfig.h"
#include "level/menus/MenuFocus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "progress/GlobalPlayerState.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void Tutorial::Reflect(Fields& fields) {
    fields.Field("waitUntilLoop", waitUntilLoop, Range::POSITIVE);
    fields.Field("diagram", diagram);
    fields.Property("stateTime", [this] { return stateTime; });
    fields.Operation("Close", [this] { Close(); });
}

void Tutorial::Awake() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
}

void Tutorial::OnEnable() {
    stateTime = 0.f;
    // Every time it opens, not only the first: the pause menu had the focus meanwhile.
    if (!PlatformUtil::IsControllerPlatform()) return;
    Transform* close = transform().Find(CLOSE_BUTTON_PATH);
    // A missing close button is passed as null, which the focus sequence skips.
    StartSequence(MenuFocus::SelectOneFrameLater({close ? &close->gameObject() : nullptr}));
}

void Tutorial::Update() {
    stateTime += Time::UnscaledDeltaTime();
    // With the default of 4 seconds the diagram restarts on the first frame past 4; the overshoot
    // is dropped, not carried into the next loop.
    if (stateTime <= waitUntilLoop) return;
    stateTime = 0.f;
    RestartDiagram();
}

void Tutorial::RestartDiagram() {
    GameObject* root = diagram.Get();
    if (!root) return;
    for (EntryTween* animated : root->GetComponentsInChildren<EntryTween>()) {
        // Finished first, so each animation starts again from its object's own place.
        Tweens::Kill(animated->gameObject(), true);
    }
    for (Transform* child : root->transform().Children()) {
        GameObject& shown = child->gameObject();
        // Children that are hidden stay hidden. The visible ones are switched off and on so that
        // whatever they do on being enabled, such as their entry animation, runs again.
        if (!shown.ActiveSelf()) continue;
        shown.SetActive(false);
        shown.SetActive(true);
    }
}

void Tutorial::Close() {
    LevelConfig* level = levelConfig.Get();
    if (!level) return;
    if (PlatformUtil::Current() != PlatformUtil::Platform::APPLE_TV) {
        level->Pause();
        return;
    }
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    // The save is written only the first time; later closings go straight to the HUD.
    if (!player.HasPassedTutorial) {
        player.OnFinishTutorial();
        GlobalPlayerState::Save();
    }
    level->ShowHud();
}

}  // namespace rotavo
