/*
 * Drives the level controller through whole runs in a sandboxed scene: start-up, running, pausing,
 * clearing a stage, crashing, continuing and leaving. Tests load the level, step frames or
 * seconds, and read the controller's state, the player's saved state and the analytics text. The
 * stage number and layout are static, so they outlive a scene reload while the controller does
 * not; tests that cross a reload watch it through a Ref and fetch the new one with config(). Most
 * timing checks stop just short of a limit and then just beyond it.
 */
#include "level/LevelConfig.h"

#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "level/LevelSandbox.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/SceneTransition.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/ads/AdManager.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

// Adds shortcuts for finding the player's objects by tag and for reaching the states that most
// tests begin from.
class LevelConfigTest : public LevelSandbox {
protected:
    GameObject* Helicopter() { return SceneManager::FindWithTag(Constants::TAG_PLAYER); }
    GameObject* Raft() { return SceneManager::FindWithTag(Constants::TAG_RAFT); }
    // Starts the continue sequence directly, without a collision. The state is already CONTINUE
    // when this returns, unless the stage has been cleared.
    void Crash() { config().StartSequence(config().Continue()); }
    // Running, with the camera drive over.
    LevelConfig& Running(std::string_view extraConfigFields = "") {
        // The drive has to be ended explicitly, because the level stays in STARTING_UP for as long
        // as it lasts.
        LoadLevel(extraConfigFields);
        EndCameraDrive();
        return config();
    }
};

TEST_F(LevelConfigTest, FirstFrameBuildsTheStageAndStartsUp) {
    LevelConfig& level = LoadLevel();
    EXPECT_EQ(level.levelState, State::STARTING_UP);
    EXPECT_EQ(level.HelpText(), "Stage 1");
    EXPECT_EQ(SceneManager::Find("Canvas/Help")->GetComponent<ui::Text>()->text, "Stage 1");
    EXPECT_EQ(level.coinsPerContinue, LevelConfig::MIN_COINS_PER_CONTINUE);
    EXPECT_EQ(level.CurrentStage(), 0);
    EXPECT_EQ(camera().initCalls, 1);
    // A strip has a start cell with room for the longest route on each side: stage 1 routes reach
    // 3 cells, so 2 * 3 + 1 = 7.
    EXPECT_EQ(LevelConfig::levelData.size(), 7u);
    // One entry for each difficulty folder, here three of blockers and four of platforms.
    EXPECT_EQ(level.blockerModules.size(), 3u);
    EXPECT_EQ(level.rescueeModules.size(), 4u);

    GameObject* helicopter = Helicopter();
    ASSERT_NE(helicopter, nullptr)
        << "the spawn point creates the selected model on its first frame";
    ASSERT_TRUE(level.playerSpawn);
    EXPECT_EQ(level.playerSpawn->currentRotavoBody.Get(), helicopter);
    // The spawn point template stands at y 5, the helicopter template at its origin.
    EXPECT_FLOAT_EQ(helicopter->transform().Position().y, 5.f);
    EXPECT_EQ(level.playerPosition, level.playerSpawn->transform().Position());
    ASSERT_NE(Raft(), nullptr);
    EXPECT_EQ(Raft()->transform().Position(), level.raftPosition);
    EXPECT_FLOAT_EQ(level.raftPosition.y, 0.5f);
    EXPECT_EQ(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size(), 2u);
    // Searches the raw log text, so the order of the keys matters as well as their values.
    EXPECT_NE(AnalyticsLog().find(R"("data":{"rotavo":"STARTER","stage":1},"event":"start")"),
              std::string::npos)
        << AnalyticsLog();

    Step(120);
    EXPECT_EQ(level.levelState, State::STARTING_UP) << "the intro drive is still on";
    EXPECT_EQ(level.HelpText(), "Stage 1") << "the help text waits for the drive as well";
    EXPECT_FLOAT_EQ(level.stopwatchTimer, 0.f);
}

TEST_F(LevelConfigTest, RunsWhenTheCameraDriveEndsAndCountsTheStopwatch) {
    LevelConfig& level = LoadLevel();
    EndCameraDrive();
    EXPECT_EQ(level.levelState, State::RUNNING);
    EXPECT_TRUE(LevelConfig::IsRunning());
    StepSeconds(2.0);
    // Time advances in whole frames, so the stopwatch can be slightly off the two seconds asked
    // for.
    EXPECT_NEAR(level.stopwatchTimer, 2.0, 0.05);
    EXPECT_EQ(level.HelpText(), "") << "the stage text is up for 2 seconds";
    EXPECT_EQ(SceneManager::Find("Canvas/Help")->GetComponent<ui::Text>()->text, "");
    // The milliseconds depend on where the last frame fell, so only minutes and seconds are
    // compared.
    EXPECT_EQ(level.CurrentTime().substr(0, 6), "00:02:");
}

TEST_F(LevelConfigTest, EscapePausesAndResumes) {
    LevelConfig& level = Running();
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::PAUSED);
    // Kept so that resuming returns to the interrupted state, which need not be RUNNING.
    EXPECT_EQ(level.stateBeforePause, State::RUNNING);
    EXPECT_FALSE(LevelConfig::IsRunning());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
    float stopwatch = level.stopwatchTimer;
    Step(30);
    EXPECT_FLOAT_EQ(level.stopwatchTimer, stopwatch) << "a paused run does not count time";

    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::RUNNING);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);

    Tap(KeyCode::RETURN);
    EXPECT_EQ(level.levelState, State::RUNNING) << "Enter confirms in menus; it does not pause";
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::PAUSED);
    // If a second pause stored PAUSED as the state to return to, resuming would never leave the
    // pause.
    level.Pause();
    EXPECT_EQ(level.stateBeforePause, State::RUNNING)
        << "pausing twice keeps the state to return to";
    level.ShowHud();
    EXPECT_EQ(level.levelState, State::RUNNING);
}

TEST_F(LevelConfigTest, EscapeDuringStartUpDoesNothing) {
    LevelConfig& level = LoadLevel();
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::STARTING_UP);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

// Unlike Escape, the toggle leaves the time scale at 1, so it does not freeze the engine's time.
TEST_F(LevelConfigTest, TogglePauseSwitchesStateOnly) {
    LevelConfig& level = Running();
    level.TogglePause();
    EXPECT_EQ(level.levelState, State::PAUSED);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    level.TogglePause();
    EXPECT_EQ(level.levelState, State::RUNNING);
}

TEST_F(LevelConfigTest, LosingTheFocusPausesARunningLevel) {
    LevelConfig& level = Running();
    // Losing the focus pauses the level by itself, but regaining it does not resume: the player
    // has to do that.
    engine.SetApplicationPaused(true);
    EXPECT_EQ(level.levelState, State::PAUSED);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(level.levelState, State::PAUSED) << "coming back leaves the pause menu up";
}

TEST_F(LevelConfigTest, SavingTheLastPersonFinishesTheStageAndLoadsTheNext) {
    LevelConfig& level = Running();
    // Turns false once the controller is destroyed. The plain reference must not be used after the
    // reload below.
    Ref<LevelConfig> before = &level;
    EXPECT_EQ(SaveEveryone(), 1) << "a rescue on stage 1 pays 1 coin";
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 1);
    EXPECT_EQ(level.levelState, State::FINISHED);
    EXPECT_EQ(LevelConfig::levelNumber, 2);
    // The stage number has already moved on to 2 and the score reads 2 with it, while the stored
    // high score counts the one stage cleared.
    EXPECT_EQ(level.CurrentScore(), 2);
    EXPECT_TRUE(LevelConfig::isHighScore);
    EXPECT_EQ(GlobalPlayerState::Instance().GetHighScore(LevelConfig::Level::OIL_RIG), 1);
    EXPECT_NE(AnalyticsLog().find(R"("event":"finish")"), std::string::npos);

    // FINISHED gives way to RESTARTING within 2.5 seconds. The next two steps straddle the 2.5
    // seconds spent there: 2.4 is too early for the reload and 2.6 is past it.
    StepSeconds(2.5);
    EXPECT_EQ(level.levelState, State::RESTARTING);
    StepSeconds(2.4);
    EXPECT_EQ(LevelConfig::instance.Get(), &level) << "2.5 seconds in RESTARTING";
    StepSeconds(0.2);
    LevelConfig& next = config();
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(next.levelState, State::STARTING_UP);
    // Two sides of 4 cells and the start cell: 2 * 4 + 1 = 9.
    EXPECT_EQ(LevelConfig::levelData.size(), 9u) << "stage 2 routes run up to 4 cells";
    EXPECT_EQ(next.HelpText(), "Stage 2");
}

TEST_F(LevelConfigTest, ClearingAStagePlaysItsSound) {
    // Copies the project's own sound definition into the sandbox, so the clip name set below can
    // be resolved.
    auto sound = FileSystem::ReadAll(std::filesystem::path(ROTAVO_SOURCE_CONTENT_DIR) / "audio" /
                                     "PassLevel1.json");
    ASSERT_TRUE(sound);
    content.Write("audio/PassLevel1.json", *sound);
    LevelConfig& level = Running();
    auto& source = level.gameObject().AddComponent<AudioSource>();
    // With a single clip in the list, whichever way one is chosen, it is this one.
    level.passLevelClips = {SoundRef("PassLevel1")};
    EXPECT_FALSE(source.IsPlaying());
    SaveEveryone();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(LevelConfigTest, ARescueThatLeavesPeopleDoesNotFinish) {
    LevelConfig& level = Running();
    // The call reports the coin paid. People are still waiting on the deck, so the level keeps
    // running.
    EXPECT_EQ(level.OnSave(nullptr), 1);
    EXPECT_EQ(level.levelState, State::RUNNING);
}

TEST_F(LevelConfigTest, PausingFreezesTheFinishSequence) {
    LevelConfig& level = Running();
    SaveEveryone();
    level.Pause();
    EXPECT_EQ(level.stateBeforePause, State::FINISHED);
    // With the time scale at 0 the wait inside the finish sequence makes no progress, however many
    // frames pass.
    Step(600);
    EXPECT_EQ(level.levelState, State::PAUSED);
    level.Resume();
    EXPECT_EQ(level.levelState, State::FINISHED);
    StepSeconds(2.6);
    EXPECT_EQ(level.levelState, State::RESTARTING);
}

TEST_F(LevelConfigTest, ACrashWithoutCoinsOrVideoEndsTheRun) {
    LevelConfig& level = Running();
    // One coin short of the stage 1 price of 5. Starting the cooldown rules out the video too, so
    // there is nothing to offer and the run ends by itself.
    GlobalPlayerState::Instance().coins = 4;
    Timers::ResetTimer(Timer::IN_GAME_CONTINUE_COOLDOWN);
    Crash();
    EXPECT_EQ(level.levelState, State::CONTINUE);
    EXPECT_FALSE(LevelConfig::IsRunning());
    // 2.05 seconds is just under the shortest delay of 2.1, and the further 0.8 makes 2.85, just
    // over the longest of 2.8.
    StepSeconds(2.05);
    EXPECT_EQ(level.levelState, State::CONTINUE) << "the offer is prepared for 2.1 s at least";
    StepSeconds(0.8);
    EXPECT_EQ(level.levelState, State::DEAD) << "and at most 2.8 s";
    EXPECT_EQ(level.CurrentScore(), 0) << "no stage cleared";
    EXPECT_EQ(AdManager::interstitialCounter, 1);
    // A timestamp other than 0 shows that the player's state was saved.
    EXPECT_NE(GlobalPlayerState::Instance().timestamp, 0) << "the run's end is a save point";
    EXPECT_NE(AnalyticsLog().find(R"("event":"die")"), std::string::npos);
}

TEST_F(LevelConfigTest, ACrashWithCoinsWaitsForTheChoiceAndEscapeEndsTheRun) {
    LevelConfig& level = Running();
    // Exactly the price, which is enough. The offer then stays open well past the longest delay,
    // until the player decides.
    GlobalPlayerState::Instance().coins = 5;
    Timers::ResetTimer(Timer::IN_GAME_CONTINUE_COOLDOWN);
    Crash();
    StepSeconds(5.0);
    EXPECT_EQ(level.levelState, State::CONTINUE);
    EXPECT_TRUE(level.ContinuePossibleWithCoins());
    EXPECT_FALSE(level.ContinuePossibleWithVideo()) << "the video cooldown runs";
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::DEAD);
}

TEST_F(LevelConfigTest, EndingTheRunDuringTheOfferDelayEndsItOnce) {
    LevelConfig& level = Running();
    Timers::ResetTimer(Timer::IN_GAME_CONTINUE_COOLDOWN);
    Crash();
    // Still inside the delay of at least 2.1 seconds, so the continue sequence is pending when
    // Escape ends the run. When it wakes it must see that the run is over, or a second
    // interstitial would be counted.
    StepSeconds(0.1);
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::DEAD);
    StepSeconds(3.0);
    EXPECT_EQ(AdManager::interstitialCounter, 1) << "the delayed offer does not end the run again";
}

TEST_F(LevelConfigTest, ContinueWithCoinsRespawnsInTheSameLayout) {
    LevelConfig& level = Running();
    GlobalPlayerState::Instance().coins = 12;
    std::u16string layout = LevelConfig::levelData;
    // These raw pointers are kept to compare addresses after the respawn. The objects may be gone
    // by then, so they must not be dereferenced.
    GameObject* oldHelicopter = Helicopter();
    GameObject* oldRaft = Raft();
    auto* deck = SceneManager::FindObjectOfType<Platform>();
    ASSERT_NE(deck, nullptr);
    std::vector<GameObject*> oldPeople;
    for (const auto& person : deck->spawnedHumans) oldPeople.push_back(person.Get());
    level.OnSave(nullptr);  // one of the two saved; saved people come back too
    float stopwatch = level.stopwatchTimer;

    Crash();
    // Longer than the longest delay of 2.8 seconds, so the offer is ready when it is taken.
    StepSeconds(3.0);
    level.ContinueWithCoins();
    EXPECT_EQ(level.levelState, State::RUNNING);
    // 12 at the start, 1 earned by the rescue above and 5 paid for continuing leave 8.
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 12 + 1 - 5);
    // The spawn point creates its helicopter on a frame of its own, so the lookups wait for one.
    Step();
    GameObject* helicopter = Helicopter();
    ASSERT_NE(helicopter, nullptr);
    EXPECT_NE(helicopter, oldHelicopter);
    EXPECT_EQ(camera().continuedWith, helicopter->GetComponent<PlayerLogic>());
    ASSERT_NE(Raft(), nullptr);
    EXPECT_NE(Raft(), oldRaft);
    EXPECT_EQ(Raft()->transform().Position(), level.raftPosition);
    // The deck itself stays and is only given new people, which is why the pointer taken before
    // the crash still serves.
    ASSERT_EQ(deck->spawnedHumans.size(), 2u);
    for (const auto& person : deck->spawnedHumans) {
        ASSERT_TRUE(person);
        EXPECT_EQ(std::count(oldPeople.begin(), oldPeople.end(), person.Get()), 0);
    }
    // Counting by tag over the whole scene also shows that no one from before the crash was left
    // behind.
    EXPECT_EQ(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size(), 2u);
    EXPECT_EQ(LevelConfig::levelData, layout);
    EXPECT_EQ(LevelConfig::levelNumber, 1);
    EXPECT_GE(level.stopwatchTimer, stopwatch) << "the stopwatch carries on";
    // The price paid is reported to analytics with the continue.
    EXPECT_NE(AnalyticsLog().find(R"("continueCoinAmount":5)"), std::string::npos);
}

TEST_F(LevelConfigTest, ContinueWithVideoStartsTheCooldown) {
    LevelConfig& level = Running();
    Crash();
    StepSeconds(3.0);
    EXPECT_TRUE(level.ContinuePossibleWithVideo());
    level.ContinueWithVideo();
    EXPECT_EQ(level.levelState, State::RUNNING) << "the video is granted at once";
    // Compared in ticks and as a lower bound, more than nine minutes, so the time that passes
    // during the test does not matter.
    EXPECT_GT(Timers::GetRemaining(Timer::IN_GAME_CONTINUE_COOLDOWN),
              9 * 60 * Timer::TICKS_PER_SECOND);
    EXPECT_FALSE(level.ContinuePossibleWithVideo());
    std::string log = AnalyticsLog();
    // The choice to continue must be logged ahead of the watched video.
    EXPECT_LT(log.find(R"("event":"continueAds")"), log.find(R"("event":"watchAd")"));
}

TEST_F(LevelConfigTest, AnUnfinishedVideoChangesNothing) {
    LevelConfig& level = Running();
    Crash();
    StepSeconds(3.0);
    // False means the video was not watched to its end: the offer stays open and no cooldown
    // starts.
    level.DoContinueAds(false);
    EXPECT_EQ(level.levelState, State::CONTINUE);
    EXPECT_EQ(Timers::GetRemaining(Timer::IN_GAME_CONTINUE_COOLDOWN), 0);
}

TEST_F(LevelConfigTest, CrashAndFinishDoNotOverrideEachOther) {
    LevelConfig& level = Running();
    SaveEveryone();
    Crash();
    EXPECT_EQ(level.levelState, State::FINISHED) << "a crash after clearing the stage is harmless";

    // Clearing the stage raised the number to 2. It is put back and the level set running again,
    // so the opposite order can be tried.
    LevelConfig::levelNumber = 1;
    level.Run();
    Crash();
    // The crash came first, so the finish sequence must leave both the state and the stage number
    // alone.
    level.StartSequence(level.Finish());
    EXPECT_EQ(level.levelState, State::CONTINUE) << "a stage cannot be cleared after a crash";
    EXPECT_EQ(LevelConfig::levelNumber, 1);
}

TEST_F(LevelConfigTest, ContinuePriceFollowsTheStage) {
    struct Case {
        int stage, price;
    };
    // The price is the stage number with a floor of 5: stages 1 and 5 both cost 5, stage 6 costs
    // 6.
    for (Case c : {Case{1, 5}, Case{5, 5}, Case{6, 6}, Case{14, 14}}) {
        // Set before loading, since the price is worked out when the level starts. Each pass loads
        // a new controller, so the reference is good for one pass only.
        LevelConfig::levelNumber = c.stage;
        LevelConfig& level = LoadLevel();
        EXPECT_EQ(level.coinsPerContinue, c.price) << "stage " << c.stage;
        GlobalPlayerState::Instance().coins = c.price - 1;
        EXPECT_FALSE(level.ContinuePossibleWithCoins()) << "stage " << c.stage;
        GlobalPlayerState::Instance().coins = c.price;
        EXPECT_TRUE(level.ContinuePossibleWithCoins()) << "stage " << c.stage;
    }
}

TEST_F(LevelConfigTest, DyingOnALaterStageScoresTheStagesCleared) {
    LevelConfig::levelNumber = 7;
    LevelConfig& level = Running();
    level.Die();
    EXPECT_EQ(level.levelState, State::DEAD);
    // Stage 7 was reached but not cleared, so the score is 7 - 1 = 6.
    EXPECT_EQ(level.CurrentScore(), 6);
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::DEAD) << "only the results menu leaves DEAD";
}

TEST_F(LevelConfigTest, RestartKeepsTheStageAndStartOverResetsIt) {
    LevelConfig::levelNumber = 4;
    LevelConfig& level = Running();
    Ref<LevelConfig> before = &level;
    // No delay is asked for, so two frames are enough for the reload.
    level.RestartLevel(0.f);
    EXPECT_EQ(level.levelState, State::RESTARTING);
    Step(2);
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_EQ(LevelConfig::levelNumber, 4);
    // Routes on stage 4 reach 5 cells, and 2 * 5 + 1 = 11.
    EXPECT_EQ(LevelConfig::levelData.size(), 11u);

    LevelConfig& again = config();
    Ref<LevelConfig> reloaded = &again;
    // Pausing first sets the time scale to 0. Starting over has to restore it, or the new run
    // would begin frozen.
    again.Pause();
    again.StartOver();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    EXPECT_EQ(LevelConfig::levelNumber, 1);
    Step(2);
    EXPECT_FALSE(reloaded);
    EXPECT_EQ(LevelConfig::levelData.size(), 7u);
    EXPECT_NE(AnalyticsLog().find(R"("event":"startOver")"), std::string::npos);
}

TEST_F(LevelConfigTest, GoingToTheMainMenuKeepsTheStage) {
    // The menu scene has to exist for the exit to lead there. When it does not, the level is
    // loaded again instead and the stage goes back to 1.
    content.Write("scenes/menutest.json", R"({"objects": []})");
    LevelConfig::levelNumber = 3;
    LevelConfig& level = Running();
    level.Pause();
    level.GoToMainMenu();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
    Step(2);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "menutest");
    EXPECT_EQ(LevelConfig::levelNumber, 3);
}

TEST_F(LevelConfigTest, TheExitsLeaveUnderTheScenesWipe) {
    content.Write("scenes/menutest.json", R"({"objects": []})");
    // Set before the level is loaded, so that the wipe is part of the scene.
    extraObjects = R"({"name": "Wipe", "components": [{"type": "SceneTransition"}]})";
    LevelConfig& level = Running();
    level.Pause();
    level.GoToMainMenu();
    Step(10);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "level") << "the wipe covers the level first";
    EXPECT_TRUE(SceneManager::FindObjectOfType<SceneTransition>()->IsRunning());
    // Limited to 60 frames, so a wipe that never completes fails the test and does not hang it.
    for (int frame = 0; frame < 60 && SceneManager::ActiveScene().Name() == "level"; ++frame)
        Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "menutest");
}

TEST_F(LevelConfigTest, WithoutTheFrontEndScenesTheExitsStartAFreshRun) {
    // Both exits share the same fallback, so they are called through member pointers with the same
    // checks.
    for (auto leave : {&LevelConfig::GoToMainMenu, &LevelConfig::SelectRotavo}) {
        LevelConfig::levelNumber = 3;
        LevelConfig& level = Running();
        Ref<LevelConfig> before = &level;
        level.Pause();
        (level.*leave)();
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
        Step(2);
        EXPECT_FALSE(before) << "the level was reloaded";
        EXPECT_EQ(SceneManager::ActiveScene().Name(), "level");
        EXPECT_EQ(LevelConfig::levelNumber, 1) << "a run from the menus starts at stage 1";
    }
}

TEST_F(LevelConfigTest, TutorialDeathShowsItsTextAndRestarts) {
    LevelConfig& level = Running();
    Ref<LevelConfig> before = &level;
    level.StartSequence(level.DieTutorial());
    EXPECT_EQ(level.HelpText(), "Oops");
    EXPECT_EQ(level.levelState, State::RESTARTING);
    // The reload follows about two seconds after the tutorial death, long enough for the text to
    // be read.
    StepSeconds(2.1);
    EXPECT_FALSE(before);
}

TEST_F(LevelConfigTest, FinishingTheTutorialIsRememberedAndSaved) {
    LevelConfig& level = Running(R"("tutorialHelperAfterTutorial": "Ads")");
    GameObject* helper = SceneManager::Find("Ads");
    // Hidden first, so that finding it active afterwards shows that finishing the tutorial turned
    // it on.
    helper->SetActive(false);
    level.StartSequence(level.FinishTutorial());
    EXPECT_TRUE(GlobalPlayerState::Instance().HasPassedTutorial);
    EXPECT_NE(GlobalPlayerState::Instance().timestamp, 0);
    EXPECT_TRUE(helper->ActiveSelf());
    EXPECT_EQ(level.levelState, State::RUNNING) << "the tutorial keeps its own state";
}

TEST_F(LevelConfigTest, AMissingFollowPlayerLeavesTheLevelStartingUp) {
    content.Write("scenes/bare.json", R"({"objects": [{"name": "Level", "components": [
        {"type": "OilRigLevelConfig", "chopper": "Level/SpawnPoint", "raft": "Level/Raft",
         "levelBoundary": "Level/Boundary"}]}]})");
    // Created before the scene loads, so that it catches what is logged during start-up.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadNow("bare"));
    Step(10);
    EXPECT_EQ(config().levelState, State::STARTING_UP);
    // One report over ten frames: the absence is not logged again on each frame.
    EXPECT_EQ(log.Count("No FollowPlayer in scene \"bare\""), 1);
    EXPECT_EQ(log.Count("No AdManager in scene \"bare\""), 1);
    EXPECT_FALSE(config().ContinuePossibleWithVideo());
    // Without a camera nothing ends the start-up, but the level can still be set running by a
    // direct call.
    config().Run();
    EXPECT_TRUE(LevelConfig::IsRunning());
}

TEST_F(LevelConfigTest, NothingRunsWithoutAController) {
    // The query is static and must answer false when no controller is there to ask, both before
    // loading and after the destruction below.
    EXPECT_FALSE(LevelConfig::IsRunning());
    LevelConfig& level = Running();
    EXPECT_TRUE(LevelConfig::IsRunning());
    level.gameObject().scene().Destroy(level.gameObject());
    // Destruction takes effect with the next frame, so one has to pass before the query.
    Step();
    EXPECT_FALSE(LevelConfig::IsRunning());
}

}  // namespace
}  // namespace rotavo::test
