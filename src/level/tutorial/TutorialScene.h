#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;
class Rotavo;

// Controls the training level: a new player flies the default model without upgrades through
// hint zones to one person and the raft, then goes on to the first real level. The player's own
// model and its upgrade levels are put back however the scene is left.
class TutorialScene : public platform::Component {
public:
    static constexpr const char* SCENE = "tutorial";
    static constexpr const char* FIRST_LEVEL = "testscene";
    static constexpr const char* LOADING_SCENE = "loadingscreen";
    static constexpr const char* START_TUTORIAL_EVENT = "startTutorial";
    static constexpr const char* SKIP_TUTORIAL_EVENT = "skipTutorial";
    static constexpr const char* FINISH_TUTORIAL_EVENT = "finishTutorial";

    // Recomputed every frame: false while a touch is off the active touch zones (or a zone
    // is not held); the pointer then does not steer.
    bool validInput = true;
    int savedArmor = 0;
    int savedPower = 0;
    int savedLadder = 0;
    std::shared_ptr<Rotavo> savedRotavo;
    int savedDefaultArmor = 0;
    int savedDefaultPower = 0;
    int savedDefaultLadder = 0;
    // The hints of the training steps, hidden once it is finished (scene data).
    platform::Ref<platform::GameObject> hints;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The scene's tutorial, or null in any other scene.
    static TutorialScene* Find();

    bool IsCorrectInput() const { return validInput; }
    // Before the helicopter is created: the default model at upgrade level 0 takes the
    // selected model's place.
    void OnPlayerSpawn();
    // Puts the player's own model and levels back; once, however often it is called.
    void OnTutorialFinished();
    // The player's own model and levels, back in place of the trainer until the next spawn
    // (a quit mid-tutorial saves them).
    void RestoreModels();
    bool IsFinished() const { return finished; }
    void SkipTutorial();
    // Off to the first level, through the loading screen.
    void SkipTutorialTransition();

private:
    void CheckInput();

    bool swapped = false;
    bool finished = false;
    bool leaving = false;
    bool wasRunning = false;
};

}  // namespace rotavo
