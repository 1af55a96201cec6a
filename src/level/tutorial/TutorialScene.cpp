#include "level/tutorial/TutorialScene.h"

#include "frontend/hangar/SelectRotavo.h"
#include "level/LevelConfig.h"
#include "level/SceneTransition.h"
#include "level/tutorial/TutorialHelper.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "services/LanguageInitializer.h"
#include "services/analytics/Analytics.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

void TutorialScene::Reflect(Fields& fields) {
    fields.Field("hints", hints);
    fields.Property("validInput", [this] { return validInput; });
    fields.Property("finished", [this] { return finished; });
    fields.Operation("SkipTutorial", [this] { SkipTutorial(); });
}

TutorialScene* TutorialScene::Find() {
    return SceneManager::FindObjectOfType<TutorialScene>();
}

void TutorialScene::Start() {
    LanguageInitializer::Init();
    Analytics::CustomEvent(START_TUTORIAL_EVENT);
    // No intro drive here: the helicopter is free to fly from the first frame, and the hints
    // take the place of the stage line.
    if (LevelConfig* level = LevelConfig::instance.Get()) {
        level->levelState = LevelConfig::LevelState::RUNNING;
        level->ShowHelpText("", 0.f);
    } else {
        Logger::Warning("Unable to find LevelConfig: the tutorial cannot be finished by a rescue");
    }
}

void TutorialScene::Update() {
    // The back key (a controller's B or Start too) and F finish at once. Running as the frame
    // began: the back key that has just resumed from the pause menu does not finish too.
    LevelConfig* level = LevelConfig::instance.Get();
    if (level && wasRunning && !finished && !leaving &&
        (Input::GetKeyDown(KeyCode::ESCAPE) || Input::GetKeyDown(KeyCode::F)))
        StartSequence(level->FinishTutorial());
    CheckInput();
}

void TutorialScene::LateUpdate() {
    LevelConfig* level = LevelConfig::instance.Get();
    wasRunning = level && level->levelState == LevelConfig::LevelState::RUNNING;
}

void TutorialScene::CheckInput() {
    validInput = true;
    int held = 0;
    for (TutorialHelper* zone : SceneManager::FindObjectsOfType<TutorialHelper>()) {
        if (!zone->gameObject().ActiveInHierarchy()) continue;
        if (zone->IsValid())
            ++held;
        else
            validInput = false;
    }
    int pointers = Input::TouchCount();
    if (pointers == 0) pointers = Input::GetMouseButton(0) ? 1 : 0;
    // A finger elsewhere besides the zones spoils it too.
    if (held != pointers) validInput = false;
}

// A crash reloads the scene and the pause menu can leave it: the player's own model comes back
// then as well, so the next start remembers it again.
void TutorialScene::OnDestroy() {
    RestoreModels();
}

void TutorialScene::OnPlayerSpawn() {
    if (swapped) return;  // the first spawn remembered the player's own
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    std::shared_ptr<Rotavo> trainer = GlobalPlayerState::GetDefaultRotavo();
    if (!trainer) {
        Logger::Warning("No default rotavo in the catalogue: the tutorial flies the selected one");
        return;
    }
    player.SelectedRotavo();  // makes sure a model is selected
    savedRotavo = player.selectedRotavo;
    Log::Debug("Saving rotavo {}", savedRotavo->Name());
    savedArmor = savedRotavo->Armor;
    savedPower = savedRotavo->Power;
    savedLadder = savedRotavo->Ladder;
    savedDefaultArmor = trainer->Armor;
    savedDefaultPower = trainer->Power;
    savedDefaultLadder = trainer->Ladder;
    player.selectedRotavo = trainer;
    trainer->Armor = 0;
    trainer->Power = 0;
    trainer->Ladder = 0;
    swapped = true;
}

void TutorialScene::RestoreModels() {
    if (!swapped) return;
    swapped = false;
    Log::Debug("Restoring rotavo {}", savedRotavo->Name());
    // The default model first: when it is the player's own, its own levels win.
    if (std::shared_ptr<Rotavo> trainer = GlobalPlayerState::GetDefaultRotavo()) {
        trainer->Armor = savedDefaultArmor;
        trainer->Power = savedDefaultPower;
        trainer->Ladder = savedDefaultLadder;
    }
    GlobalPlayerState::Instance().selectedRotavo = savedRotavo;
    savedRotavo->Armor = savedArmor;
    savedRotavo->Power = savedPower;
    savedRotavo->Ladder = savedLadder;
}

void TutorialScene::OnTutorialFinished() {
    RestoreModels();
    if (finished) return;
    finished = true;
    if (GameObject* shown = hints.Get()) shown->SetActive(false);
    Analytics::CustomEvent(FINISH_TUTORIAL_EVENT);
}

void TutorialScene::SkipTutorial() {
    if (leaving) return;
    bool skipped = !finished;
    GlobalPlayerState::Instance().OnFinishTutorial();
    OnTutorialFinished();
    if (skipped) Analytics::CustomEvent(SKIP_TUTORIAL_EVENT);
    SkipTutorialTransition();
}

void TutorialScene::SkipTutorialTransition() {
    if (leaving) return;
    leaving = true;
    // The first real level starts at its first stage, running, whatever happened here.
    Time::SetTimeScale(1.f);
    LevelConfig::levelNumber = 1;
    SelectRotavo::loadedLevel = FIRST_LEVEL;
    SceneTransition::GoTo(LOADING_SCENE);
}

}  // namespace rotavo
