#include "level/menus/Tutorial.h"

#include "level/LevelConfig.h"
#include "level/menus/MenuFocus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "progress/GlobalPlayerState.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void Tutorial::Reflect(Fields& fields) {
    fields.Operation("Close", [this] { Close(); });
}

void Tutorial::Awake() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
}

void Tutorial::OnEnable() {
    // Every time it opens, not only the first: the pause menu had the focus meanwhile.
    if (!PlatformUtil::IsControllerPlatform()) return;
    Transform* close = transform().Find(CLOSE_BUTTON_PATH);
    StartSequence(MenuFocus::SelectOneFrameLater({close ? &close->gameObject() : nullptr}));
}

void Tutorial::Close() {
    LevelConfig* level = levelConfig.Get();
    if (!level) return;
    if (PlatformUtil::Current() != PlatformUtil::Platform::APPLE_TV) {
        level->Pause();
        return;
    }
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    if (!player.HasPassedTutorial) {
        player.OnFinishTutorial();
        GlobalPlayerState::Save();
    }
    level->ShowHud();
}

}  // namespace rotavo
