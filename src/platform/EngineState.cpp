/*
 * Takes the static subsystems back to their starting state one after another on the calling
 * thread, beginning with the scene manager's shutdown, so the other resets run after it.
 */
#include "platform/EngineState.h"

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/tween/Tweens.h"

namespace rotavo::platform {

void EngineState::Reset() {
    SceneManager::Shutdown();
    Tweens::KillAll();
    Layers::ResetToDefaults();
    SortingLayers::Reload();
    Time::Reset();
    // Assigned in place, so references held to the shared source stay valid.
    Random::Shared() = Random();
    Input::Reset();
    Localization::Reset();
    Logger::Reset();
    Preferences::Reload();
    AudioMixer::ClearCache();
    Assets::ForgetFound();
    Screen::SetLayout(0, 0, Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT, 1.f);
}

}  // namespace rotavo::platform
