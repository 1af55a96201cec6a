/*
 * Plays the shipped tutorial scene and checks that the model it lends for training is handed back
 * however the player leaves. On entry the scene selects the default model at level zero; on
 * leaving it must bring back the player's selection and the levels of both models. The fixture
 * sets distinct upgrades before the scene loads, and two helpers check either side of the swap.
 * Other tests cover crashes, pausing, hint zones and which input may steer.
 */
#include "level/tutorial/TutorialScene.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frontend/hangar/SelectRotavo.h"
#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "level/LevelConfig.h"
#include "level/tutorial/TutorialHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/files/BackgroundWriter.h"
#include "platform/files/GuardedFile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/RotavoModel.h"
#include "rescue/Human.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

// A copy of a model's three upgrade levels, so an expected set stays put while the model itself
// changes, and one comparison covers all three.
struct Levels {
    int armor, power, ladder;
    bool operator==(const Levels&) const = default;
};

Levels LevelsOf(const Rotavo& model) {
    return {model.Armor, model.Power, model.Ladder};
}

void SetLevels(Rotavo& model, Levels levels) {
    model.Armor = levels.armor;
    model.Power = levels.power;
    model.Ladder = levels.ladder;
}

// The shipped tutorial scene, played by a player who flies an upgraded model of their own and
// has upgraded the default model too.
class TutorialSceneTest : public EngineTest {
protected:
    // The two sets differ from each other and from zero in every field, so swapped models or
    // levels left at zero can't pass as restored.
    static constexpr Levels OWN_LEVELS{3, 2, 4};
    static constexpr Levels DEFAULT_LEVELS{1, 5, 2};

    // Runs before any scene is loaded, so the tutorial finds these upgrades in place when it swaps
    // models. The player's list, the selection and the fixture share one object, which lets the
    // tests compare pointers.
    TutorialSceneTest() {
        GlobalPlayerState& player = GlobalPlayerState::Instance();
        own = Rotavo::Create("CargoRotavo");
        SetLevels(*own, OWN_LEVELS);
        player.Rotavos().push_back(own);
        player.selectedRotavo = own;
        SetLevels(*GlobalPlayerState::GetDefaultRotavo(), DEFAULT_LEVELS);
    }

    TutorialScene& Load() {
        EXPECT_TRUE(SceneManager::LoadNow(TutorialScene::SCENE));
        Step(2);
        TutorialScene* tutorial = TutorialScene::Find();
        EXPECT_NE(tutorial, nullptr);
        return *tutorial;
    }
    static LevelConfig& Level() { return *LevelConfig::instance.Get(); }
    static GameObject* Helicopter() { return SceneManager::FindWithTag(Constants::TAG_PLAYER); }
    // Takes a path below the tutorial canvas and returns null if the canvas or the hint is
    // missing. Hidden hints are found too, which the tests need to read ActiveSelf as false.
    static GameObject* Hint(const char* name) {
        GameObject* canvas = SceneManager::Find("TutorialCanvas");
        Transform* hint = canvas ? canvas->transform().Find(name) : nullptr;
        return hint ? &hint->gameObject() : nullptr;
    }
    // Key down and key up both happen before the single frame stepped here, so the scene has to
    // react to a tap that is already over.
    void Tap(KeyCode key) {
        ScriptedInput::PressKey(key);
        ScriptedInput::ReleaseKey(key);
        Step();
    }
    void ExpectTrainingModel() {
        const Rotavo& flown = GlobalPlayerState::Instance().SelectedRotavo();
        // Compares addresses: the model flown has to be the default model itself, not a copy with
        // the same values.
        EXPECT_EQ(&flown, GlobalPlayerState::GetDefaultRotavo().get());
        EXPECT_EQ(LevelsOf(flown), (Levels{0, 0, 0}));
        GameObject* helicopter = Helicopter();
        ASSERT_NE(helicopter, nullptr);
        EXPECT_EQ(helicopter->GetComponent<RotavoModel>()->rotavoId, flown.Id());
    }
    void ExpectOwnModelBack() {
        GlobalPlayerState& player = GlobalPlayerState::Instance();
        EXPECT_EQ(player.selectedRotavo, own);
        EXPECT_EQ(LevelsOf(*own), OWN_LEVELS);
        // The default model is checked as well, because training sets its levels to zero and the
        // player had upgraded it.
        EXPECT_EQ(LevelsOf(*GlobalPlayerState::GetDefaultRotavo()), DEFAULT_LEVELS);
    }
    // What the raft does when the carried person reaches it.
    static void SaveThePerson() {
        GameObject* person = SceneManager::FindWithTag(Constants::TAG_PEOPLE);
        ASSERT_NE(person, nullptr);
        // The tag goes before the level is told, so a search for people during OnSave no longer
        // finds this one.
        person->SetTag("Untagged");
        Level().OnSave(person->GetComponent<Human>());
    }
    // Saves reach the disk on the writer thread.
    static bool SaveFileWritten() {
        // Without the wait a save still queued would look like no save at all, and the result
        // would depend on thread timing.
        platform::BackgroundWriter::WaitForPendingWrites();
        return std::filesystem::exists(GlobalPlayerState::GetSaveFilePath());
    }

    std::shared_ptr<Rotavo> own;
    LogCapture log;
};

TEST_F(TutorialSceneTest, RunsAtOnceWithTheDefaultModelAtLevelZero) {
    Load();
    EXPECT_EQ(Level().levelState, State::RUNNING);
    EXPECT_EQ(Level().HelpText(), "") << "the hints stand in for the stage line";
    ExpectTrainingModel();
}

enum class Way { LAST_RESCUE, F_KEY, BACK_KEY, SKIP_BUTTON };

// A way to leave and what to expect of it: whether the save file is on disk right after, and
// whether the well done sign shows. The skip button is the odd one out, with neither.
struct WayOut {
    const char* what;
    Way way;
    bool savesAtOnce;
    bool showsWellDone;
};

TEST_F(TutorialSceneTest, EveryWayOutGivesBackTheOwnModelAndLeadsToTheOilRig) {
    const WayOut ways[] = {
        {"the last person saved", Way::LAST_RESCUE, true, true},
        {"F", Way::F_KEY, true, true},
        {"Escape", Way::BACK_KEY, true, true},
        {"the skip button", Way::SKIP_BUTTON, false, false},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.what);
        std::string error;
        // Removes the save of the previous round; otherwise the skip button's row would find a
        // file it did not write.
        ASSERT_TRUE(platform::GuardedFile::Remove(GlobalPlayerState::GetSaveFilePath(), error))
            << error;
        GlobalPlayerState::Instance().HasPassedTutorial = false;
        // Desert and stage 4 are deliberately not what the exit should leave, so the checks at the
        // end prove that leaving sets both the level and the stage number.
        SelectRotavo::loadedLevel = "desert";
        LevelConfig::levelNumber = 4;

        TutorialScene& tutorial = Load();
        ExpectTrainingModel();
        switch (way.way) {
            case Way::LAST_RESCUE:
                SaveThePerson();
                break;
            case Way::F_KEY:
                Tap(KeyCode::F);
                break;
            case Way::BACK_KEY:
                Tap(KeyCode::ESCAPE);
                break;
            case Way::SKIP_BUTTON:
                tutorial.SkipTutorial();
                break;
        }
        // One frame is enough for finishing to take effect; the scene itself is left only later.
        Step();
        EXPECT_TRUE(GlobalPlayerState::Instance().HasPassedTutorial);
        ExpectOwnModelBack();
        EXPECT_EQ(SaveFileWritten(), way.savesAtOnce);
        if (way.savesAtOnce) {
            std::unique_ptr<GlobalPlayerState> stored = GlobalPlayerState::Load();
            EXPECT_TRUE(stored->HasPassedTutorial);
            ASSERT_NE(stored->selectedRotavo, nullptr);
            // The loaded state holds models of its own, so they are matched by id and levels
            // instead of by pointer.
            EXPECT_EQ(stored->selectedRotavo->Id(), own->Id());
            EXPECT_EQ(LevelsOf(*stored->selectedRotavo), OWN_LEVELS);
        }
        GameObject* wellDone = Hint("WellDone");
        ASSERT_NE(wellDone, nullptr);
        EXPECT_EQ(wellDone->ActiveSelf(), way.showsWellDone);
        EXPECT_FALSE(Hint("Hints")->ActiveSelf()) << "the steps' hints go";
        EXPECT_EQ(Level().levelState, State::RUNNING) << "the back key must not pause here";

        // The well done stays up for 5 seconds; the wipe takes under one more.
        StepSeconds(way.showsWellDone ? 4.5 : 0.0);
        // With the sign shown this is 4.5 s in, still within its 5 s; 2 s more makes 6.5 s, past
        // the sign and the wipe. For the skip button no time has passed yet, and the 2 s must
        // cover the whole way out.
        EXPECT_EQ(scene().Name(), TutorialScene::SCENE);
        StepSeconds(2.0);
        EXPECT_EQ(scene().Name(), "loadingscreen");
        EXPECT_EQ(SelectRotavo::loadedLevel, TutorialScene::FIRST_LEVEL);
        EXPECT_EQ(LevelConfig::levelNumber, 1);
        // Checked again after the scene has gone, so unloading the tutorial must not disturb what
        // was already given back.
        ExpectOwnModelBack();
    }
}

TEST_F(TutorialSceneTest, ACrashStartsItOverAndTheOwnModelStillComesBack) {
    TutorialScene& first = Load();
    Helicopter()->GetComponent<PlayerLogic>()->Die(true);
    Step();
    EXPECT_EQ(Level().HelpText(), "Oops! Try again.");
    EXPECT_EQ(Level().levelState, State::RESTARTING);
    EXPECT_FALSE(GlobalPlayerState::Instance().HasPassedTutorial);

    // Long enough for the restart to load the scene a second time. That load meets a player whose
    // model may already have been swapped once; if it took the training levels for the player's
    // own, the skip below would hand back zeros.
    StepSeconds(3.5);
    TutorialScene* again = TutorialScene::Find();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, &first);
    ExpectTrainingModel();
    again->SkipTutorial();
    ExpectOwnModelBack();
}

TEST_F(TutorialSceneTest, WhilePausedTheBackKeyResumesInsteadOfFinishing) {
    Load();
    // Escape finishes a running tutorial, so the same key must be read differently while the level
    // is paused.
    Level().Pause();
    Step();
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(Level().levelState, State::RUNNING);
    EXPECT_FALSE(TutorialScene::Find()->IsFinished());
    EXPECT_FALSE(GlobalPlayerState::Instance().HasPassedTutorial);
}

TEST_F(TutorialSceneTest, AFinishedTutorialEndsOnceAndACrashThenKeepsTheWayOut) {
    TutorialScene& tutorial = Load();
    // Two taps, a rescue and a crash could each end or restart the tutorial. Only the first may
    // count, so the log must hold a single restore, and the crash must not replace the way out
    // with a restart.
    Tap(KeyCode::F);
    Tap(KeyCode::F);
    SaveThePerson();
    Helicopter()->GetComponent<PlayerLogic>()->Die(true);
    StepSeconds(5.5);
    EXPECT_EQ(log.Count("Restoring rotavo"), 1) << log.Text();
    EXPECT_TRUE(tutorial.IsFinished());
    StepSeconds(1.0);
    EXPECT_EQ(scene().Name(), "loadingscreen");
}

TEST_F(TutorialSceneTest, HintZonesSwitchTheHintsAndStopTheHelicopterOverThePlatform) {
    Load();
    ASSERT_TRUE(Hint("Hints/FlyHint") && Hint("Hints/GrabHint"));
    EXPECT_TRUE(Hint("Hints/FlyHint")->ActiveSelf());
    EXPECT_FALSE(Hint("Hints/GrabHint")->ActiveSelf());

    GameObject* zone = SceneManager::Find("Platform Zone");
    ASSERT_NE(zone, nullptr);
    Rigidbody2D* body = Helicopter()->GetComponent<PlayerLogic>()->RigidBody();
    Vector2 centre = zone->transform().Position().XY();
    // Puts the helicopter off centre by 1 and 2 units and moving at 4 units per second. Within 0.3
    // s the zone has to bring it to its centre and nearly to rest, besides switching the hints.
    body->SetPosition(centre + Vector2{1.f, 2.f});
    body->SetVelocity({4.f, 0.f});
    StepSeconds(0.3);
    EXPECT_FALSE(Hint("Hints/FlyHint")->ActiveSelf());
    EXPECT_TRUE(Hint("Hints/GrabHint")->ActiveSelf());
    EXPECT_NEAR(body->Position().x, centre.x, 0.05f);
    EXPECT_NEAR(body->Position().y, centre.y, 0.05f);
    EXPECT_LT(body->Velocity().Length(), 0.5f);
}

TEST_F(TutorialSceneTest, ThePointerSteersOnlyFromTheTouchZonesTheKeysAlways) {
    TutorialScene& tutorial = Load();
    Transform* found = Hint("Hints/FlyHint")->transform().Find("TouchZone");
    ASSERT_NE(found, nullptr);
    GameObject* zone = &found->gameObject();
    auto* rect = zone->GetComponent<ui::RectTransform>();
    Vector2 onZone = rect->ScreenBounds().Center();
    Vector2 offZone = onZone - Vector2{400.f, 0.f};
    auto* helper = zone->GetComponent<TutorialHelper>();
    PlayerLogic* helicopter = Helicopter()->GetComponent<PlayerLogic>();

    // One change to the input and the verdict expected after it. The positions are passed in
    // because a lambda has to capture nothing to convert to a plain function pointer.
    struct InputStep {
        const char* what;
        void (*act)(Vector2 on, Vector2 off);
        bool valid;
    };
    // The order matters, as each step starts from the input the last one left. The mouse stays
    // down on the zone from the second step on, so touches off the zone spoil it and lifting them
    // makes it valid again without a new press.
    const InputStep steps[] = {
        {"nothing held", [](Vector2, Vector2) {}, false},
        {"the zone held",
         [](Vector2 on, Vector2) {
             ScriptedInput::SetPointerPosition(on);
             ScriptedInput::PressMouseButton(0);
         },
         true},
        {"two fingers besides",
         [](Vector2, Vector2 off) {
             ScriptedInput::BeginTouch(1, off);
             ScriptedInput::BeginTouch(2, off);
         },
         false},
        {"the fingers lifted",
         [](Vector2, Vector2) {
             ScriptedInput::EndTouch(1);
             ScriptedInput::EndTouch(2);
         },
         true},
        {"slid off the zone", [](Vector2, Vector2 off) { ScriptedInput::SetPointerPosition(off); },
         false},
        {"let go", [](Vector2, Vector2) { ScriptedInput::ReleaseMouseButton(0); }, false},
    };
    for (const InputStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(onZone, offZone);
        Step(2);
        EXPECT_EQ(tutorial.IsCorrectInput(), step.valid);
    }
    EXPECT_FALSE(helper->IsValid());

    // Refused pointer steering leaves the helicopter hovering; the keys fly all the same.
    ScriptedInput::SetPointerPosition(offZone);
    ScriptedInput::PressMouseButton(0);
    Step(3);
    EXPECT_FALSE(tutorial.IsCorrectInput());
    EXPECT_NE(helicopter->state, PlayerLogic::PlayerState::MOVING);
    // The mouse button is still held off the zone here, so the key has to move the helicopter in
    // spite of the refused pointer.
    ScriptedInput::PressKey(KeyCode::RIGHT_ARROW);
    Step(3);
    EXPECT_EQ(helicopter->state, PlayerLogic::PlayerState::MOVING);
    ScriptedInput::ReleaseAll();
}

}  // namespace
}  // namespace rotavo::test
