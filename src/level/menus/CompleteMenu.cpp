/*
 * Finds the scene's LevelConfig in Awake and exposes it through a getter, so a later
 * SetLevelConfig is seen too.
 */
#include "level/menus/CompleteMenu.h"

#include "level/LevelConfig.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using namespace platform;

void CompleteMenu::Reflect(Fields& fields) {
    fields.Object("LevelConfig", [this] { return levelConfig.Get(); });
}

void CompleteMenu::Awake() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
}

}  // namespace rotavo
