/*
 * Plays missions out in simulated scenes and checks that they complete from what happens there. A
 * test first puts a mission on the player's list and keeps a shared pointer to it, then creates
 * hazards, people or pick-ups from templates, steps the engine and reads the Completed flag. The
 * hazard tests build small scenes by hand, while the rescue test loads a whole level and lets the
 * autopilot fly it. The player's state and the stage number are global, so they have to be set
 * before the scene acts on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "hazards/HazardTest.h"
#include "helicopter/Autopilot.h"
#include "level/LevelConfig.h"
#include "missions/Mission.h"
#include "missions/MissionCatalogue.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "progress/StatsUtil.h"
#include "rescue/GetBurned.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Gives the player the mission, and the test a hold on it: a completed mission leaves the
// player's list at once.
std::shared_ptr<Mission> Hold(std::string_view kind) {
    std::shared_ptr<Mission> mission = MissionCatalogue::CreateMission(kind);
    GlobalPlayerState::Instance().Missions().push_back(mission);
    return mission;
}

// The mission kinds the hazards and pick-ups complete, each held by the player while the game's
// own objects (from their shipped templates) play the scene out; nothing hands a mission an event.
class MissionsInPlayTest : public HazardTest {
protected:
    // A helicopter on the "Player" layer that flies where the test moves it.
    PlayerLogic& KinematicHelicopter(Vector2 position) {
        PlayerLogic& helicopter = MakeHelicopter(position, RigidbodyType2D::Kinematic);
        helicopter.gameObject().SetLayer(Layers::NameToLayer(Constants::LAYER_PLAYER));
        // One frame passes before the caller adds a hazard, so the helicopter is already in place
        // with its layer set when the hazard appears.
        Step();
        return helicopter;
    }
    // Takes the height of the surface, not of the collider's centre. The box is 0.5 high, so its
    // centre goes 0.25 below y: Floor(0.f) fills the space from -0.5 to 0, and the default width
    // reaches from -15 to 15.
    GameObject& Floor(float y, float width = 30.f) {
        GameObject& floor = GameObject::Create(scene(), "Floor");
        floor.SetLayer(Layers::NameToLayer("Ground"));
        floor.transform().SetPosition({0.f, y - 0.25f});
        floor.AddComponent<BoxCollider2D>().SetSize({width, 0.5f});
        return floor;
    }
};

TEST_F(MissionsInPlayTest, AChainOfThreeBarrelsSetOffByOneExplosionCompletesExplodeBarrels) {
    std::shared_ptr<Mission> mission = Hold("ExplodeBarrelsMission");
    Floor(0.f);
    for (float x : {0.f, 0.7f, 1.4f}) Make("Hazards/ExplosiveBarrel", {x, 0.4f});
    Step();
    // The one explosion the test makes is 0.8 from the first barrel and 2.2 from the last. The
    // five seconds leave time for the barrels to set each other off in turn.
    Make("Hazards/Explosion", {-0.8f, 0.4f});
    StepSeconds(5.0);
    EXPECT_TRUE(mission->Completed);
}

TEST_F(MissionsInPlayTest, FlyingThroughCratesAndAHardRouteCompletesTheirMissions) {
    std::shared_ptr<Mission> crates = Hold("CollectCrates");
    std::shared_ptr<Mission> route = Hold("HardRouteMission");
    for (float x : {2.f, 4.f, 6.f}) Make("Pickups/LootCrate", {x, 0.f});
    Make("Pickups/HardRoute", {8.f, 0.f});
    // Dynamic, as a flying helicopter is: a kinematic body touches no trigger that stands still.
    PlayerLogic& helicopter = MakeHelicopter({0.f, 0.f});
    helicopter.gameObject().SetLayer(Layers::NameToLayer(Constants::LAYER_PLAYER));
    // Without gravity the helicopter keeps to y 0, the height at which the crates and the route
    // lie.
    BodyOf(helicopter).SetGravityScale(0.f);
    // At 60 frames a second this is three seconds, and 4 units a second make about 12 units: past
    // the crates at 2, 4 and 6 and the route at 8.
    for (int frame = 0; frame < 180; ++frame) {
        // Set anew each frame, so whatever the helicopter's own code or a contact does to its
        // speed lasts one frame at most.
        BodyOf(helicopter).SetVelocity({4.f, 0.f});
        Step();
    }
    EXPECT_TRUE(crates->Completed);
    EXPECT_TRUE(route->Completed);
}

TEST_F(MissionsInPlayTest, AMissileHitThatLeavesTheHelicopterFlyingCompletesLaunchPanic) {
    std::shared_ptr<Mission> mission = Hold("LaunchPanicMission");
    PlayerLogic& helicopter = KinematicHelicopter({0.f, 0.f});
    // Health has to outlast the hit, because the mission is about surviving it. The state check at
    // the end confirms that the helicopter was not killed.
    helicopter.health = 3;
    Make("Hazards/Missile", {2.f, 0.f});
    StepSeconds(1.0);
    EXPECT_TRUE(mission->Completed);
    EXPECT_NE(helicopter.state, PlayerLogic::PlayerState::DEAD);
}

TEST_F(MissionsInPlayTest, ASawbladeKeptCuttingAGirderJamsAndCompletesLumberjack) {
    std::shared_ptr<Mission> mission = Hold("LumberjackMission");
    Make("Hazards/Sawblade", {0.f, 0.f});
    Step();
    // A girder resting on the top of the spinning blade.
    GameObject& girder = GameObject::Create(scene(), "Girder");
    girder.transform().SetPosition({0.f, 1.38f + 0.6f + 0.1f});
    // The girder gets a collider but no Rigidbody2D, so it stays where it is instead of being
    // knocked away, and the blade goes on cutting for the three seconds.
    girder.AddComponent<BoxCollider2D>().SetSize({2.f, 0.3f});
    StepSeconds(3.0);
    EXPECT_TRUE(mission->Completed);
}

TEST_F(MissionsInPlayTest, AnExplosionAtAMissileCannonCompletesMissileManiac) {
    std::shared_ptr<Mission> mission = Hold("MissileManiacMission");
    Make("Hazards/MissileCannon", {0.f, 0.f});
    Step();
    Make("Hazards/Explosion", {1.f, 0.5f});
    StepSeconds(0.5);
    EXPECT_TRUE(mission->Completed);
}

TEST_F(MissionsInPlayTest, SeagullsCaughtByAnExplosionCompletePestControl) {
    std::shared_ptr<Mission> mission = Hold("PestControlMission");
    RunLevel();
    // Parked more than 30 units from the gulls, the helicopter takes no part in what happens to
    // them.
    KinematicHelicopter({30.f, 10.f});
    Floor(0.f);
    // The outer gulls are about 1 unit from the explosion in the middle, so a single blast has to
    // catch the three of them.
    for (float x : {-1.f, 0.f, 1.f}) Make("Hazards/Birds/Seagull", {x, 0.45f});
    Step();
    Make("Hazards/Explosion", {0.f, 0.3f});
    StepSeconds(1.0);
    EXPECT_TRUE(mission->Completed);
}

TEST_F(MissionsInPlayTest, PeopleBurnedByAnExplosionAndThrownIntoTheSeaCompleteNeedABath) {
    std::shared_ptr<Mission> mission = Hold("NeedABathMission");
    RunLevel();
    Make("Level/Sea", {0.f, -8.f});
    for (float x : {-1.f, 0.f, 1.f}) Make("Level/Person", {x, 0.f});
    Step();
    // The blast starts half a unit below the people, so it pushes them up as well as burning them.
    // With no floor in this scene they then come down towards the sea, 8 units below, within the
    // four seconds.
    Make("Hazards/Explosion", {0.f, -0.5f});
    StepSeconds(4.0);
    EXPECT_TRUE(mission->Completed);
}

TEST_F(MissionsInPlayTest, AFullTurnOfTheHelicopterCompletesSomersault) {
    std::shared_ptr<Mission> mission = Hold("SomersaultMission");
    PlayerLogic& helicopter = MakeHelicopter({0.f, 0.f});
    BodyOf(helicopter).SetGravityScale(0.f);
    Step();
    // 120 frames at 360 degrees a second are two full turns, 6 degrees a frame, so there is room
    // to spare for the one turn needed. The spin is set again each frame because the helicopter's
    // own code may slow it, and the loop ends once the mission completes.
    for (int frame = 0; frame < 120 && !mission->Completed; ++frame) {
        BodyOf(helicopter).SetAngularVelocity(360.f);
        Step();
    }
    EXPECT_TRUE(mission->Completed);
}

// The rescue missions, on the third stage of the oil rig as the game ships it, flown by the
// built-in pilot.
class RescueMissionsInPlayTest : public EngineTest {
protected:
    // Ten simulated minutes at 60 frames a second, so a pilot that gets stuck ends the wait
    // instead of hanging the test.
    static constexpr int FRAME_CAP = 10 * 60 * 60;

    // Stage number, level data and random seed are set before LoadNow, because the scene starts
    // from them. The autopilot goes into the persistent scene so that loading a level does not
    // remove it.
    RescueMissionsInPlayTest() {
        GlobalPlayerState::ResetProgress();
        LevelConfig::levelNumber = 3;
        LevelConfig::levelData.clear();
        Random::Shared().Seed(3);
        GameObject::Create(SceneManager::PersistentScene(), "Autopilot").AddComponent<Autopilot>();
        EXPECT_TRUE(SceneManager::LoadNow("testscene"));
    }
    // The stage number is static and outlives the fixture; left at 3, it would make a later test
    // start on the wrong stage.
    ~RescueMissionsInPlayTest() override { LevelConfig::levelNumber = 1; }

    // Tests the condition before each step, so one that already holds costs no frame. Reaching the
    // cap is not reported here, so callers check the outcome themselves.
    template <class Done>
    void StepUntil(Done done) {
        for (int frame = 0; frame < FRAME_CAP && !done(); ++frame) Step();
    }
    // Without a current level the answer is false, so a wait can begin before the level exists.
    static bool Running() {
        LevelConfig* level = LevelConfig::instance.Get();
        return level && level->levelState == LevelConfig::LevelState::RUNNING;
    }
};

TEST_F(RescueMissionsInPlayTest, ClearingStageThreeWithABurnAndASwimmerCompletesTheRescueMissions) {
    // The four missions are held together before the first frame, so one cleared stage has to
    // complete them all.
    std::shared_ptr<Mission> passLevel = Hold("PassLevelMission");
    std::shared_ptr<Mission> noHarm = Hold("SavePersonNoHarmMission");
    std::shared_ptr<Mission> smokeDiver = Hold("SmokediverMission");
    std::shared_ptr<Mission> fromWater = Hold("SavePersonFromWaterMission");
    StepUntil(Running);
    ASSERT_TRUE(Running());
    std::vector<GameObject*> people = SceneManager::FindAllWithTag(Constants::TAG_PEOPLE);
    // The test needs two different people, one for the water and one for the fire.
    ASSERT_GE(people.size(), 2u);
    // One falls in the sea beside the raft; a flame leak licks another for a moment.
    GameObject* raft = SceneManager::FindWithTag(Constants::TAG_RAFT);
    ASSERT_NE(raft, nullptr);
    people[0]->transform().SetPosition(raft->transform().Position() + Vector3{6.f, -1.f, 0.f});
    GameObject& flame =
        TemplateInstance("Hazards/Environment/FlameLeak",
                         people[1]->transform().Position().XY() + Vector2{-1.6f, 0.f});
    GetBurned& burns = *people[1]->GetComponent<GetBurned>();
    StepUntil([&] { return burns.isBurned; });
    // Removed as soon as the burn is registered; otherwise the person would stay beside the flame
    // while the pilot is busy elsewhere.
    Destroy(flame);

    // The stage number going up is the sign that the stage was cleared, so the missions are read
    // after that. If the cap comes first, the check on the number fails and names the cause.
    int stage = LevelConfig::levelNumber;
    StepUntil([&] { return LevelConfig::levelNumber > stage; });
    EXPECT_GT(LevelConfig::levelNumber, stage) << "the pilot cleared the stage";
    EXPECT_TRUE(passLevel->Completed);
    EXPECT_TRUE(noHarm->Completed);
    EXPECT_TRUE(smokeDiver->Completed);
    EXPECT_TRUE(fromWater->Completed);
}

}  // namespace
}  // namespace rotavo::test
