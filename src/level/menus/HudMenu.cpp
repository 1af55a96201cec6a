/*
 * Connects the in-flight display to the level: the rows are chosen once in Start, from the level
 * controller found in Awake, while Update makes the stopwatch follow the running state.
 */
#include "level/menus/HudMenu.h"

#include "level/LevelConfig.h"
#include "level/menus/StopwatchTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using namespace platform;

void HudMenu::Reflect(Fields& fields) {
    fields.Field("displays", displays);
    fields.Object("LevelConfig", [this] { return levelConfig.Get(); });
    fields.Operation("Pause", [this] { Pause(); });
}

void HudMenu::Awake() {
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
    stopwatch = gameObject().GetComponentInChildren<StopwatchTimer>(Inactive::Include);
}

void HudMenu::Start() {
    displays.ShowFor(levelConfig.Get());
}

void HudMenu::Update() {
    StopwatchTimer* clock = stopwatch.Get();
    if (!clock) return;
    // Repeating either call each frame is harmless: they only set a flag, so the counted time
    // survives a pause.
    if (LevelConfig::IsRunning())
        clock->StartStopwatch();
    else
        clock->StopStopwatch();
}

void HudMenu::Pause() {
    if (LevelConfig* level = levelConfig.Get()) level->Pause();
}

}  // namespace rotavo
