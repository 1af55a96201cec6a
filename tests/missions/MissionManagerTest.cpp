/*
 * Runs the mission manager in a small scene and checks what reaches the player: coins, the mission
 * list, the coin spray, the display, achievements and the analytics log. Events enter through
 * LaunchEvent or the static Event and advance the missions held in GlobalPlayerState;
 * CheckForMissions stands for the start of a stage, where missions stored complete are paid,
 * unusable entries are dropped and an empty list is filled. Tests call Scene first, because it
 * builds the manager and sets the display pointer that they read afterwards. Random draws are
 * seeded, so a failing draw can be repeated.
 */
#include "missions/MissionManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "level/ConstantSpawner.h"
#include "level/LevelConfig.h"
#include "missions/MissionCatalogue.h"
#include "missions/MissionPanelParent.h"
#include "missions/RecordingMissionDisplay.h"
#include "missions/kinds/SavePeople.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FileSystem.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/achievements/AchievementUtil.h"
#include "services/analytics/Analytics.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;
using Type = MissionEventType;

// A kind that has been switched off since it was saved.
class RetiredMission : public Mission {
public:
    // The text matters to the draw test, which looks for it in capitals in the log.
    RetiredMission() { missionText = "Retired"; }
    std::string_view ClassName() const override { return "RetiredMission"; }
    // Takes no event, so it can leave the list only by being dropped, not by being completed.
    bool OnMissionEvent(const MissionEvent&) override { return false; }
    bool IsEnabled() const override { return false; }
};

// Reaches a draw only when a test puts its address into allMissions. The return type is written
// out because the lambda would otherwise return a pointer to the derived class.
const MissionKind RETIRED{
    "RetiredMission", [] { return std::shared_ptr<Mission>(std::make_shared<RetiredMission>()); }};

// Counts the notices that the manager sends to the mission panels after a reroll.
class CountingPanels : public MissionPanelParent {
public:
    int rerolls = 0;
    void OnMissionReroll() override { ++rerolls; }
};

class MissionManagerTest : public EngineTest {
protected:
    // A fixed start for the draws; tests that loop over many draws seed again in each round.
    MissionManagerTest() { Random::Shared().Seed(11); }

    // The manager with a helicopter to pay on, and the display unless the scene has none.
    MissionManager& Scene(bool withDisplay = true) {
        GameObject& helicopter = GameObject::Create("Helicopter");
        // The tag is how CoinSpray finds the helicopter again.
        helicopter.SetTag(Constants::TAG_PLAYER);
        helicopter.transform().SetPosition({4.f, 6.f, 0.f});
        // Without a display the pointer stays null, so tests that call Scene(false) must not touch
        // it.
        if (withDisplay)
            display = &GameObject::Create("Display").AddComponent<RecordingMissionDisplay>();
        auto& manager = GameObject::Create("Missions").AddComponent<MissionManager>();
        manager.coinEffect.SetPath("Effects/CoinSpray");
        Step();
        return manager;
    }
    // Looked up on each call rather than kept, so that a test reads the current state after
    // Reload.
    GlobalPlayerState& player() { return GlobalPlayerState::Instance(); }
    GlobalPlayerState::MissionList& missions() { return player().Missions(); }
    // The name has to be one the catalogue knows, as the new entry is dereferenced at once. The
    // reference is to the object in the list itself, which RerollMission depends on; it must not
    // be used after the list has let the mission go.
    Mission& Give(std::string_view className) {
        missions().push_back(MissionCatalogue::CreateMission(className));
        return *missions().back();
    }
    // Looks at the first entry only and gives an empty string for an empty list. That entry must
    // not be null.
    std::string Held() {
        return missions().empty() ? "" : std::string(missions().front()->ClassName());
    }
    std::string AnalyticsLog() const {
        // A log that cannot be read counts as empty, so the searches fail with a message instead
        // of an exception.
        return FileSystem::ReadAll(DataFolder::Resolve(Analytics::LOG_FILE)).value_or("");
    }
    // Null when there is no helicopter as well as when no spray hangs below it.
    ConstantSpawner* CoinSpray() {
        GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
        return helicopter ? helicopter->GetComponentInChildren<ConstantSpawner>() : nullptr;
    }

    RecordingMissionDisplay* display = nullptr;
};

TEST_F(MissionManagerTest, AnEventThatAdvancesAMissionShowsItsProgressAndOthersShowNothing) {
    MissionManager& manager = Scene();
    Give("SavePeople");
    manager.LaunchEvent(MissionEvent(Type::PERSON_GRAB));
    EXPECT_TRUE(display->shown.empty());
    manager.LaunchEvent(MissionEvent(Type::PERSON_SAVE));
    // The static entry finds the same manager: the count goes on from 33 to 67.
    MissionManager::Event(MissionEvent(Type::PERSON_SAVE));
    EXPECT_EQ(display->shown,
              (std::vector<std::string>{"status SavePeople 33", "status SavePeople 67"}));
    EXPECT_EQ(player().coins, 0);
}

TEST_F(MissionManagerTest, ACompletedMissionPaysWithACoinSprayAndLeavesTheList) {
    MissionManager& manager = Scene();
    // Two of the three people are already saved, so a single event completes the mission.
    dynamic_cast<SavePeople&>(Give("SavePeople")).saved = 2;
    manager.LaunchEvent(MissionEvent(Type::PERSON_SAVE));

    // The completing event shows one "complete" line and no "status" line before it.
    EXPECT_EQ(display->shown, std::vector<std::string>{"complete SavePeople 100"});
    EXPECT_EQ(player().coins, 5);
    EXPECT_EQ(player().LastMissionType, "SavePeople");
    EXPECT_TRUE(missions().empty());
    ConstantSpawner* spray = CoinSpray();
    ASSERT_NE(spray, nullptr) << "the coin effect rides on the helicopter";
    // One coin is spawned for each coin paid.
    EXPECT_EQ(spray->spawnCount, 5);
    EXPECT_EQ(spray->transform().Parent(),
              &SceneManager::FindWithTag(Constants::TAG_PLAYER)->transform());
    // Only this part of the record is matched, so other fields in the log line may change freely.
    EXPECT_NE(
        AnalyticsLog().find(
            R"("data":{"mission":"SavePeople","rotavo":"STARTER","stage":1},"event":"completeMission")"),
        std::string::npos)
        << AnalyticsLog();

    // Nothing left to count until the next stage draws a new mission.
    manager.LaunchEvent(MissionEvent(Type::PERSON_SAVE));
    EXPECT_EQ(display->shown.size(), 1u);
    EXPECT_EQ(player().coins, 5);
    StepSeconds(2.0);
    EXPECT_EQ(CoinSpray(), nullptr) << "the spray is gone once its coins have landed";
}

TEST_F(MissionManagerTest, TheCoinDoublerDoublesThePayButNotTheRewardText) {
    MissionManager& manager = Scene();
    // Starting this timer is what switches the doubler on.
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD);
    Give("FowlPlayMission");
    manager.LaunchEvent(MissionEvent(Type::SEAGULL_ATTACK_SURVIVED));
    // The reward of 5 is doubled as it is paid: 5 * 2 = 10. The mission keeps its own 5, which is
    // why the text below is unchanged.
    EXPECT_EQ(player().coins, 10);
    ASSERT_NE(CoinSpray(), nullptr);
    EXPECT_EQ(CoinSpray()->spawnCount, 10);
    ASSERT_EQ(display->missions.size(), 1u);
    EXPECT_EQ(display->missions[0]->RewardText(), "REWARD: 5 COINS");
}

TEST_F(MissionManagerTest, WithoutADisplayMissionsAreNeitherDrawnNorPaid) {
    MissionManager& manager = Scene(false);
    // With nothing to announce it on, no mission is drawn and the list stays empty.
    manager.CheckForMissions();
    EXPECT_TRUE(missions().empty());

    Give("SomersaultMission");
    manager.LaunchEvent(MissionEvent(Type::SOMERSAULT));
    EXPECT_TRUE(missions().empty()) << "a completed mission leaves the list all the same";
    EXPECT_EQ(player().coins, 0);
    EXPECT_EQ(player().LastMissionType, "");
    EXPECT_EQ(CoinSpray(), nullptr);

    // Unlike the somersault above, this one was complete before the event arrived. Neither the
    // event nor the stage start may remove it here, or its reward would be lost.
    Give("SavePeople").Completed = true;  // stored complete
    manager.LaunchEvent(MissionEvent(Type::PERSON_SAVE));
    manager.CheckForMissions();
    EXPECT_EQ(Held(), "SavePeople") << "kept for a scene that pays it";
    EXPECT_EQ(player().coins, 0);
}

TEST_F(MissionManagerTest, AMissionStoredCompletePaysOnceAtTheStageStart) {
    MissionManager& manager = Scene();
    Give("SomersaultMission").Completed = true;
    // The completion goes through the save file, as it would when the game closes between
    // completing a mission and paying for it.
    GlobalPlayerState::Save();
    GlobalPlayerState::Reload();
    ASSERT_EQ(Held(), "SomersaultMission");

    manager.LaunchEvent(MissionEvent(Type::SOMERSAULT));
    EXPECT_EQ(player().coins, 0) << "an event does not complete it a second time";
    EXPECT_EQ(Held(), "SomersaultMission");

    // Does three things in order: pays the stored mission, removes it, and draws another that is
    // not of the same kind.
    manager.CheckForMissions();
    EXPECT_EQ(player().coins, 5);
    EXPECT_EQ(player().LastMissionType, "SomersaultMission");
    ASSERT_EQ(missions().size(), 1u);
    EXPECT_NE(Held(), "SomersaultMission");
    // One line for the payment and one for the newly drawn mission.
    ASSERT_EQ(display->shown.size(), 2u);
    // Searching backwards from position 0 tests for a prefix; the progress number that follows is
    // left open.
    EXPECT_EQ(display->shown[0].rfind("complete SomersaultMission", 0), 0u) << display->shown[0];
    ASSERT_NE(CoinSpray(), nullptr);
    EXPECT_EQ(CoinSpray()->spawnCount, 5);
    EXPECT_NE(AnalyticsLog().find(R"("mission":"SomersaultMission")"), std::string::npos)
        << AnalyticsLog();

    // The game is closed before the next save point and started again.
    GlobalPlayerState::Reload();
    EXPECT_EQ(player().coins, 5) << "the payment was saved";
    EXPECT_NE(Held(), "SomersaultMission") << "and the removal with it";
    manager.CheckForMissions();
    // A second payment would make this 10.
    EXPECT_EQ(player().coins, 5);
}

TEST_F(MissionManagerTest, StuntEventsTriggerTheirAchievementsWhateverTheMissions) {
    const std::pair<Type, AchievementEnum> cases[]{
        {Type::SOMERSAULT, AchievementEnum::STUNTMAN},
        {Type::NEUTRALIZE_SEAGULL, AchievementEnum::PEST_CONTROL},
        {Type::PERSON_BURN, AchievementEnum::FIRST_DEGREE_BURN},
    };
    // No display is needed: achievements are triggered apart from drawing and paying.
    MissionManager& manager = Scene(false);
    for (auto [type, achievement] : cases) {
        // Emptied in each round, so the exact comparison sees only the achievement of this event.
        AchievementUtil::ClearTriggered();
        manager.LaunchEvent(MissionEvent(type));
        EXPECT_EQ(AchievementUtil::Triggered(), std::vector<AchievementEnum>{achievement})
            << EnumName(type);
    }
    AchievementUtil::ClearTriggered();
    // The save advances this mission, yet progress alone triggers no achievement.
    Give("SavePeople");
    manager.LaunchEvent(MissionEvent(Type::PERSON_SAVE));
    EXPECT_TRUE(AchievementUtil::Triggered().empty());
}

TEST_F(MissionManagerTest, EventsWithoutAManagerAreDroppedWithAWarning) {
    Give("SomersaultMission");
    LogCapture log;
    // Scene was not called, so there is no manager to receive the event. The mission stays
    // uncompleted, and the achievement is missed too because it is triggered by the manager.
    MissionManager::Event(MissionEvent(Type::SOMERSAULT));
    EXPECT_EQ(log.Count("No MissionManager instance found"), 1);
    EXPECT_EQ(Held(), "SomersaultMission");
    EXPECT_TRUE(AchievementUtil::Triggered().empty());
}

TEST_F(MissionManagerTest, TheFirstStageRemindsOfTheMissionAndLaterStagesOnlyTopUp) {
    MissionManager& manager = Scene();
    Give("SavePeople");
    manager.CheckForMissions();
    EXPECT_EQ(display->shown, std::vector<std::string>{"status SavePeople 0"});

    display->shown.clear();
    LevelConfig::levelNumber = 2;
    manager.CheckForMissions();
    EXPECT_TRUE(display->shown.empty());
    EXPECT_EQ(missions().size(), 1u);

    // An empty list is what makes a later stage draw; the mission still held above was left alone.
    missions().clear();
    manager.CheckForMissions();
    ASSERT_EQ(missions().size(), 1u);
    // The kind is random, so its name is read from the list. The progress is read too, because
    // PassLevelMission shows 33 rather than 0 at stage 2.
    EXPECT_EQ(display->shown,
              std::vector<std::string>{"new " + Held() + " " + missions().front()->ProgressText()});
}

TEST_F(MissionManagerTest, ADisabledOrEmptyEntryIsDroppedAtTheStageStartAndReplaced) {
    MissionManager& manager = Scene();
    missions().push_back(std::make_shared<RetiredMission>());
    missions().push_back(nullptr);  // as a damaged save may leave it
    // The event must pass over the null entry without dereferencing it; the dropping happens only
    // at the stage start.
    manager.LaunchEvent(MissionEvent(Type::PERSON_SAVE));
    manager.CheckForMissions();
    ASSERT_EQ(missions().size(), 1u);
    EXPECT_NE(Held(), "RetiredMission");
    ASSERT_EQ(display->shown.size(), 1u) << "no reminder of the dropped one";
    EXPECT_EQ(display->shown[0], "new " + Held() + " 0");
}

TEST_F(MissionManagerTest, TheNextStageNeverDrawsTheKindCompletedLast) {
    MissionManager& manager = Scene();
    // Collects the kinds seen over all seeds, to show that the draw leaves out just one of them.
    std::set<std::string> drawn;
    for (int seed = 1; seed <= 300; ++seed) {
        Random::Shared().Seed(seed);
        // Removes the mission drawn in the round before, so the next event finds only the
        // somersault.
        missions().clear();
        Give("SomersaultMission");
        // Completing it through the manager is what records the kind in LastMissionType, which
        // CheckForMissions then avoids.
        manager.LaunchEvent(MissionEvent(Type::SOMERSAULT));
        ASSERT_EQ(player().LastMissionType, "SomersaultMission");
        manager.CheckForMissions();
        ASSERT_EQ(missions().size(), 1u);
        ASSERT_NE(Held(), "SomersaultMission") << "seed " << seed;
        drawn.insert(Held());
    }
    EXPECT_EQ(drawn.size(), MissionCatalogue::Kinds().size() - 1) << "every other kind comes up";
}

TEST_F(MissionManagerTest, DrawsSkipDisabledKindsAndGiveUpWhenNoKindIsLeft) {
    MissionManager& manager = Scene();
    const MissionKind* savePeople = MissionCatalogue::Find("SavePeople");
    // Narrows the draw to one disabled and one usable kind, so only one outcome is allowed.
    manager.allMissions = {&RETIRED, savePeople};
    LogCapture log;
    // Repeated because a single draw may miss the disabled kind; the log check below needs it to
    // be hit at least once.
    for (int draw = 0; draw < 20; ++draw) {
        missions().clear();
        // An empty name excludes no kind.
        ASSERT_NE(manager.AssignNewMission(""), nullptr);
        EXPECT_EQ(Held(), "SavePeople");
    }
    EXPECT_GT(log.Count("Mission RETIRED has been disabled"), 0);

    missions().clear();
    manager.allMissions = {savePeople};
    // The only kind left is the excluded one. The draw has to return null here instead of trying
    // again for ever.
    EXPECT_EQ(manager.AssignNewMission("SavePeople"), nullptr);
    EXPECT_TRUE(missions().empty());
    EXPECT_EQ(log.Count("No mission kind to draw from besides \"SavePeople\""), 1);
}

TEST_F(MissionManagerTest, ARerollSwapsForAnotherKindQuietlyAndRestartsTheCooldown) {
    MissionManager& manager = Scene();
    auto& panels = GameObject::Create("Panels").AddComponent<CountingPanels>();
    // A reroll excludes the kind it replaces, not this one. Setting it lets the check after the
    // loop tell the two rules apart.
    player().LastMissionType = "CollectCrates";
    std::set<std::string> drawn;
    for (int seed = 1; seed <= 200; ++seed) {
        Random::Shared().Seed(seed);
        missions().clear();
        Timers::Reload();
        manager.RerollMission(Give("SavePeople"));
        ASSERT_EQ(missions().size(), 1u);
        ASSERT_NE(Held(), "SavePeople") << "seed " << seed;
        drawn.insert(Held());
        // The bound is 14 minutes in ticks, 14 * 60 = 840 seconds times the ticks of a second.
        // Being a lower bound, it allows for time that passes between the reroll and the check.
        EXPECT_GT(Timers::GetRemaining(Timer::MISSION_REROLL_COOLDOWN),
                  14 * 60 * Timer::TICKS_PER_SECOND);
    }
    EXPECT_EQ(drawn.count("CollectCrates"), 1u) << "the kind completed last may come back";
    EXPECT_EQ(panels.rerolls, 200);
    EXPECT_TRUE(display->shown.empty()) << "the front end shows the new mission itself";
}

TEST_F(MissionManagerTest, ARerollOfAMissionThePlayerDoesNotHoldChangesNothing) {
    MissionManager& manager = Scene();
    Give("SavePeople");
    // The same kind as the held mission but another object: the manager goes by identity, so an
    // equal class name is not enough.
    SavePeople stale;
    LogCapture log;
    manager.RerollMission(stale);
    EXPECT_EQ(missions().size(), 1u);
    EXPECT_EQ(Held(), "SavePeople");
    // A refused reroll must not cost the player the cooldown.
    EXPECT_EQ(Timers::GetRemaining(Timer::MISSION_REROLL_COOLDOWN), 0);
    EXPECT_EQ(log.Count("does not hold"), 1);
}

TEST_F(MissionManagerTest, ASpecificMissionReplacesAllAndIsAnnounced) {
    MissionManager& manager = Scene();
    Give("SavePeople");
    manager.AssignSpecificMission("PassLevelMission");
    EXPECT_EQ(missions().size(), 1u);
    EXPECT_EQ(Held(), "PassLevelMission");
    // Announced as "new" even though a mission was held before; the replaced one gets no line.
    EXPECT_EQ(display->shown, std::vector<std::string>{"new PassLevelMission 0"});

    LogCapture log;
    manager.AssignSpecificMission("NoSuchMission");
    // An unknown name leaves the list untouched, so the name has to be resolved before the old
    // missions are cleared.
    EXPECT_EQ(Held(), "PassLevelMission");
    EXPECT_EQ(log.Count("No mission kind named \"NoSuchMission\""), 1);
}

}  // namespace
}  // namespace rotavo::test
