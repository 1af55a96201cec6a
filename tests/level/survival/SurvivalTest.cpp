/*
 * Loads the shipped survival arena and checks a run from greeting to results, then the spawner
 * that drops objects near the helicopter. The fixture's helpers build on each other: one loads a
 * scene, the next narrows its level to the survival type, the last steps past the greeting. Crash
 * tests write the stopwatch directly, so minutes of survival cost no frames. Player state is
 * global and carries over when a test loads the arena again, which the best time test relies on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "level/PlayerSpawn.h"
#include "level/menus/MenuManager.h"
#include "level/survival/SurvivalLevelConfig.h"
#include "level/survival/SurvivalSpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "services/achievements/AchievementUtil.h"
#include "services/analytics/Analytics.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;

// The trailing slash lets a row name be appended directly; callers wrap this in std::string first
// because two C strings can't be added.
constexpr const char* STATS = "MenuCanvas/FinishedMenu/Dialog/Stats/";

// The shipped survival arena.
class SurvivalTest : public EngineTest {
protected:
    LevelConfig& LoadLevel(const char* scene) {
        // Seeded before the load, so random choices made while the scene starts repeat from run to
        // run.
        Random::Shared().Seed(3);
        EXPECT_TRUE(SceneManager::LoadNow(scene));
        Step();
        return *LevelConfig::instance.Get();
    }
    SurvivalLevelConfig& LoadArena() {
        auto* level = dynamic_cast<SurvivalLevelConfig*>(&LoadLevel("survival"));
        EXPECT_NE(level, nullptr);
        return *level;
    }
    SurvivalLevelConfig& Running() {
        SurvivalLevelConfig& level = LoadArena();
        // The extra 0.05 s carries the clock just past the change of state, so the stopwatch has
        // barely started when a test takes over.
        StepSeconds(SurvivalLevelConfig::GREETING_SECONDS + 0.05);
        EXPECT_EQ(level.levelState, State::RUNNING);
        return level;
    }
    static PlayerLogic& Helicopter() {
        GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        EXPECT_NE(helicopter, nullptr);
        return *helicopter->GetComponent<PlayerLogic>();
    }
    // The helicopter is lost after `seconds` survived; the run plays out to the results.
    void CrashAfter(SurvivalLevelConfig& level, float seconds) {
        // Set before the crash, because Die() judges achievements and the best time by the
        // stopwatch as it stands at that moment.
        level.stopwatchTimer = seconds;
        Helicopter().Die();
    }
    static std::string TextAt(const std::string& path) {
        GameObject* found = SceneManager::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->GetComponent<ui::Text>()->text : "";
    }
    static bool Shown(const std::string& path) {
        GameObject* found = SceneManager::Find(path);
        EXPECT_NE(found, nullptr) << path;
        // Looks at the whole parent chain, so an active row in a closed menu counts as hidden. A
        // missing object fails the test instead of passing as hidden.
        return found && found->ActiveInHierarchy();
    }
    // Takes the arena's own drops out, so a test counts only what its spawner makes.
    static void StopArenaDrops() { SceneManager::Find("HazardDrops")->SetActive(false); }
    static SurvivalSpawner& AddSpawner(const std::string& hazard) {
        GameObject& holder = GameObject::Create(SceneManager::ActiveScene(), "Test Drops");
        auto& spawner = holder.AddComponent<SurvivalSpawner>();
        // A single template makes the dropped object's name predictable, which Count depends on.
        spawner.stuffToSpawn = {TemplateRef(hazard)};
        spawner.spread = {-1.f, 1.f};
        return spawner;
    }
    static int Count(const std::string& name) {
        int count = 0;
        // Looks at root objects only and compares whole names; a drop parented to something else
        // would not be counted.
        for (GameObject* object : SceneManager::ActiveScene().Roots())
            if (object->Name() == name) ++count;
        return count;
    }

    LogCapture log;  // the helicopter templates come with the flight model
};

TEST_F(SurvivalTest, TheRunStartsAfterTheGreetingWithNoStageAndNoContinue) {
    // Enough coins in hand that the refusal of a continue below can't simply come from an empty
    // purse.
    GlobalPlayerState::Instance().coins = 500;
    SurvivalLevelConfig& level = LoadArena();
    EXPECT_EQ(level.levelState, State::STARTING_UP);
    EXPECT_EQ(level.HelpText(), "STAY SAFE PILOT");
    EXPECT_TRUE(Shown("MenuCanvas/Hud/Survival")) << "the HUD names the level, not a stage";
    EXPECT_FALSE(Shown("MenuCanvas/Hud/Stage"));
    ASSERT_TRUE(level.playerSpawn) << "the arena's own spawn point";
    EXPECT_EQ(level.playerSpawn->currentRotavoBody.Get(),
              SceneManager::FindWithTag(Constants::TAG_PLAYER));

    // Stops 0.1 s short of the greeting's end, and the 0.15 s that follow end 0.05 s past it. The
    // stopwatch must still read exactly zero here, as the greeting is not time survived.
    StepSeconds(SurvivalLevelConfig::GREETING_SECONDS - 0.1);
    EXPECT_EQ(level.levelState, State::STARTING_UP);
    EXPECT_EQ(level.stopwatchTimer, 0.f);
    StepSeconds(0.15);
    EXPECT_EQ(level.levelState, State::RUNNING);
    EXPECT_EQ(level.HelpText(), "SURVIVE!");
    StepSeconds(SurvivalLevelConfig::GO_SECONDS);
    EXPECT_EQ(level.HelpText(), "");
    // The stopwatch runs from the change to RUNNING, not from the moment the go line disappears.
    EXPECT_GT(level.stopwatchTimer, 0.9f);

    EXPECT_FALSE(level.ContinuePossibleWithCoins()) << "survival has no continues";
    EXPECT_FALSE(level.ContinuePossibleWithVideo());
    EXPECT_EQ(LevelConfig::levelNumber, 1);
    // An unreadable log becomes empty text, which then fails the search for the event.
    std::string events = FileSystem::ReadAll(DataFolder::Resolve(Analytics::LOG_FILE)).value_or("");
    EXPECT_NE(events.find("startSurvival"), std::string::npos) << events;
}

TEST_F(SurvivalTest, ACrashUnlocksTheAchievementsOfTheTimeSurvivedAndEndsTheRun) {
    struct Case {
        float seconds;
        std::vector<AchievementEnum> unlocked;
    };
    // The cases lie on both sides of each threshold: 59.9 s earns nothing, 61 s the first
    // achievement, 121 s both. The list is compared in order, so STILL_ALIVE has to be triggered
    // before BAMF.
    const Case cases[] = {
        {59.9f, {}},
        {61.f, {AchievementEnum::STILL_ALIVE}},
        {121.f, {AchievementEnum::STILL_ALIVE, AchievementEnum::BAMF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s");
        // Without this, unlocks recorded by the previous case would still be in the list compared
        // below.
        AchievementUtil::ClearTriggered();
        SurvivalLevelConfig& level = Running();
        CrashAfter(level, c.seconds);
        // No frame is stepped since the crash, so the unlocks and the CONTINUE state must come
        // from the Die() call itself.
        EXPECT_EQ(AchievementUtil::Triggered(), c.unlocked);
        EXPECT_EQ(level.levelState, State::CONTINUE);

        StepSeconds(2.9);
        EXPECT_EQ(level.levelState, State::DEAD) << "no continue is offered";
        EXPECT_EQ(SceneManager::FindObjectOfType<MenuManager>()->state,
                  MenuManager::MenuState::FINISHED_MENU);
    }
}

TEST_F(SurvivalTest, OnlyALongerTimeIsANewBestAndItIsSavedAtOnce) {
    // Set in memory only, so a save file found after the first crash could only come from that
    // run. 75.5 and 80.25 are exact as floats, which makes the tie a true tie.
    GlobalPlayerState::Instance().BestTime = 75.5f;
    SurvivalLevelConfig& equal = Running();
    CrashAfter(equal, 75.5f);
    EXPECT_FALSE(LevelConfig::isHighScore) << "an equal time is not a new best";
    EXPECT_FALSE(FileSystem::Exists(DataFolder::Resolve(GlobalPlayerState::SAVE_FILE_NAME)));

    SurvivalLevelConfig& longer = Running();
    CrashAfter(longer, 80.25f);
    EXPECT_TRUE(LevelConfig::isHighScore);
    EXPECT_FLOAT_EQ(GlobalPlayerState::Instance().BestTime, 80.25f);
    // Reads the file back into a separate object, so the check covers what was written and not
    // just the state in memory.
    std::unique_ptr<GlobalPlayerState> saved = GlobalPlayerState::Load();
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->BestTime, 80.25f) << "written before the run's end";
}

TEST_F(SurvivalTest, TheScoreIsTheTimeInMillisecondsAndTheResultsShowTheTimes) {
    SurvivalLevelConfig& level = Running();
    CrashAfter(level, 75.5f);
    // 75.5 s times 1000 gives 75500. The results show the same time as minutes, seconds and
    // milliseconds: 01, 15 and 500.
    EXPECT_EQ(level.GetScore(), 75500);
    StepSeconds(3.0);
    ASSERT_EQ(level.levelState, State::DEAD);
    EXPECT_EQ(level.GetScore(), 75500) << "the stopwatch stops at the crash";
    EXPECT_EQ(TextAt(std::string(STATS) + "TimeSurvived"), "SURVIVED 01:15:500");
    EXPECT_EQ(TextAt(std::string(STATS) + "BestTime"), "BEST TIME 01:15:500");
    EXPECT_TRUE(Shown("MenuCanvas/FinishedMenu/Dialog/NewHighScore"));
    for (const char* row : {"Score", "Stage", "Best", "Time"})
        EXPECT_FALSE(Shown(std::string(STATS) + row)) << row;
}

TEST_F(SurvivalTest, TheScreensOfARunOfStagesKeepTheirOwnRows) {
    // The counterpart of the survival screens: a level of stages uses the same menu paths but must
    // show the opposite set of rows.
    LevelConfig& level = LoadLevel("testscene");
    EXPECT_TRUE(Shown("MenuCanvas/Hud/Stage"));
    EXPECT_FALSE(Shown("MenuCanvas/Hud/Survival"));
    level.Die();
    Step();
    // Since Shown needs every parent active, these checks also prove that the finished menu has
    // opened.
    for (const char* row : {"Score", "Stage", "Best", "Time"})
        EXPECT_TRUE(Shown(std::string(STATS) + row)) << row;
    for (const char* row : {"TimeSurvived", "BestTime"})
        EXPECT_FALSE(Shown(std::string(STATS) + row)) << row;
}

TEST_F(SurvivalTest, ASpawnerDropsNearTheHelicopterAfterItsDelayAndStopsWhenSpent) {
    Running();
    StopArenaDrops();
    SurvivalSpawner& spawner = AddSpawner("Spawners/Placeholders/Nothing");
    // With these values drops fall near 1 + 2 + 0.5 = 3.5 s and, one interval later, 5.5 s. The
    // next would come near 7.5 s, past the lifetime of 6 s, so waiting 10 s more must still leave
    // two.
    spawner.delay = 1.f;
    spawner.spawnFrequency = 2.f;
    spawner.spawnDelay = 0.5f;
    spawner.lifetime = 6.f;
    Step();
    // The first drop: the delay, a whole interval, then the spawn delay.
    StepSeconds(3.4);
    EXPECT_EQ(Count("Nothing"), 0);
    StepSeconds(0.3);
    ASSERT_EQ(Count("Nothing"), 1);
    GameObject* drop = SceneManager::Find("Nothing");
    EXPECT_FLOAT_EQ(drop->transform().Position().y, spawner.spawnHeight);
    // The tolerance is half a unit wider than the spread of 1, so a helicopter that has drifted a
    // little since the drop still passes.
    EXPECT_NEAR(drop->transform().Position().x, Helicopter().transform().Position().x, 1.5f);
    // Drops come every interval until the spawner has run its lifetime.
    StepSeconds(10.0);
    EXPECT_EQ(Count("Nothing"), 2) << "drops at about 3.5 s and 5.5 s only";
}

TEST_F(SurvivalTest, ASpawnerWaitsWhileTheRunIsNotOn) {
    SurvivalLevelConfig& level = Running();
    StopArenaDrops();
    SurvivalSpawner& spawner = AddSpawner("Spawners/Placeholders/Nothing");
    spawner.spawnFrequency = 0.5f;
    level.TogglePause();
    StepSeconds(3.0);
    // The spawner's own clock has to stand still, not just its drops. Had the 3 s of pause
    // counted, several intervals of 0.5 s would be due at once on resuming; instead 0.6 s of
    // running yields exactly one drop.
    EXPECT_EQ(spawner.stateTime, 0.f);
    EXPECT_EQ(Count("Nothing"), 0);
    level.TogglePause();
    StepSeconds(0.6);
    EXPECT_EQ(Count("Nothing"), 1);
}

}  // namespace
}  // namespace rotavo::test
