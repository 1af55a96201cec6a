/*
 * Covers or uncovers the screen with a wipe and, when asked, changes scene behind it. A request
 * enters through Awake or GoTo; initialize prepares the wipe and starts Obscure, which animates it
 * and then loads the scene or clears the screen again. Progress 0 is uncovered and 1 is covered.
 */
#include "level/SceneTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/ScreenWipe.h"

namespace rotavo {

using platform::Logger;
using platform::NextFrame;
using platform::SceneManager;
using platform::ScreenWipe;
using platform::Sequence;
using platform::Time;

void SceneTransition::Reflect(platform::Fields& fields) {
    fields.Field("fadeOnInit", fadeOnInit);
    fields.Field("reverseDirection", reverseDirection);
    fields.Field("noSceneChange", noSceneChange);
    fields.Field("nextScene", nextScene);
    fields.Property("Progress", [this] { return Progress(); });
}

void SceneTransition::Awake() {
    if (fadeOnInit) initialize(nextScene);
}

// Taken by value because Awake passes nextScene itself, which is assigned below.
void SceneTransition::initialize(std::string scene) {
    gameObject().SetLayer(LAYER);
    nextScene = std::move(scene);
    ScreenWipe* wipe = wipe_.Get();
    if (!wipe) {
        wipe = &gameObject().AddComponent<ScreenWipe>();
        wipe_ = wipe;
    }
    wipe->material.color = platform::Color::Black();
    wipe->mirrored = reverseDirection;
    wipe->material.SetFloat(ScreenWipe::SIZE, SIZE);
    wipe->material.SetFloat(ScreenWipe::WIND_VERTICAL_SEGMENTS, WIND_VERTICAL_SEGMENTS);
    // Already at its start this frame: a scene opening with a wipe never flashes uncovered.
    SetProgress(reverseDirection ? 1.f : 0.f);
    // Needed on reuse, since Obscure disables the wipe when it ends without a scene change.
    wipe->SetEnabled(true);
    // A new request replaces a wipe under way (the opening one, a second click).
    StopAllSequences();
    running_ = true;
    StartSequence(Obscure());
}

void SceneTransition::GoTo(std::string scene) {
    SceneTransition* transition = SceneManager::FindObjectOfType<SceneTransition>();
    if (!transition) {
        SceneManager::LoadScene(scene);
        return;
    }
    // The scene's settings may describe an opening wipe; these resets make it run from uncovered
    // to covered and then change scene.
    transition->noSceneChange = false;
    transition->fadeOnInit = false;
    transition->reverseDirection = false;
    transition->initialize(std::move(scene));
}

bool SceneTransition::IsRunning() const {
    return running_;
}

float SceneTransition::Progress() const {
    const ScreenWipe* wipe = wipe_.Get();
    return wipe && wipe->Enabled() ? wipe->material.GetFloat(ScreenWipe::PROGRESS) : 0.f;
}

void SceneTransition::SetProgress(float progress) {
    if (ScreenWipe* wipe = wipe_.Get()) wipe->material.SetFloat(ScreenWipe::PROGRESS, progress);
}

Sequence SceneTransition::Wipe(float from, float to) {
    float elapsed = 0.f;
    SetProgress(from);
    while (elapsed < DURATION) {
        co_await NextFrame{};
        // Real time: a wipe started from the pause menu must not freeze with the game.
        elapsed += Time::UnscaledDeltaTime();
        // Squaring makes the wipe start slowly: halfway through the time, 0 to 1 has reached 0.25.
        // The clamp keeps a long last frame from overshooting.
        float t = std::min(elapsed / DURATION, 1.f);
        SetProgress(std::lerp(from, to, t * t));
    }
    SetProgress(to);
}

Sequence SceneTransition::Obscure() {
    float from = reverseDirection ? 1.f : 0.f;
    float to = 1.f - from;
    co_await Wipe(from, to);
    bool changeScene = !noSceneChange && !nextScene.empty();
    if (changeScene && SceneManager::SceneExists(nextScene)) {
        // This object ends with the old scene, still covering it.
        SceneManager::LoadSceneAsync(nextScene);
        // The wipe stays enabled and running_ stays true, so IsRunning holds until the object
        // goes.
        co_return;
    }
    if (changeScene)
        Logger::Warning("No scene \"" + nextScene + "\" to go to: staying in this one");
    // Staying in this scene after covering it would leave the screen black, so the wipe runs back.
    // A reversed wipe has already ended at 0 and skips this.
    if (to > 0.f) co_await Wipe(to, 0.f);
    if (ScreenWipe* wipe = wipe_.Get()) wipe->SetEnabled(false);
    running_ = false;
}

}  // namespace rotavo
