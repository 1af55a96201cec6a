/*
 * Holds the hint on screen for hintSeconds, then changes to the chosen level. Start launches
 * OpenLevel, which calls LevelToLoad only after the wait, so the value of loadedLevel at that
 * moment decides.
 */
#include "frontend/mainmenu/LoadingScreen.h"

#include <string>

#include "frontend/hangar/SelectRotavo.h"
#include "level/SceneTransition.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using namespace platform;

void LoadingScreen::Reflect(Fields& fields) {
    fields.Field("hintSeconds", hintSeconds, Range::NON_NEGATIVE);
}

void LoadingScreen::Start() {
    StartSequence(OpenLevel());
}

std::string LoadingScreen::LevelToLoad() {
    const std::string& level = SelectRotavo::loadedLevel;
    // An unset or misspelt name that matches no scene ends in the fallback, so the player is not
    // stuck here.
    if (SceneManager::SceneExists(level)) return level;
    Logger::Warning("No level scene \"" + level + "\" to load: \"" + FALLBACK_LEVEL +
                    "\" opens instead");
    return FALLBACK_LEVEL;
}

// Real time: a menu left while paused may have the game's clock stopped.
Sequence LoadingScreen::OpenLevel() {
    co_await WaitForSecondsRealtime{hintSeconds};
    SceneTransition::GoTo(LevelToLoad());
}

}  // namespace rotavo
