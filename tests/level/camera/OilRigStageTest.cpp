/*
 * Drives the oil-rig level through the engine in two ways. One test loads the whole scene at three
 * stages and checks when the opening camera drive ends and where the camera comes to rest. The
 * other spawns blocker and platform templates one at a time at the origin, lets them settle, and
 * probes the air under the ceiling with a physics query. Both seed the shared random generator
 * first, so a failing layout can be repeated.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/FollowPlayer.h"
#include "level/LevelConfig.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/SpawnerSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "progress/Constants.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// With CLEARANCE this sets the probed band, from y 8.5 up to y 10.
constexpr float CEILING = 10.f;
// The helicopter needs this much room under the ceiling to get over a module.
constexpr float CLEARANCE = 1.5f;
// People must end more than one unit above this, so above y 4.
constexpr float WATER_LINE = 3.f;

// The shipped oil-rig stage.
class OilRigStageTest : public EngineTest {
protected:
    // The stage number and the seed are set before the load, so objects built during it already
    // see them. EXPECT is used because a gtest ASSERT cannot appear in a function that returns a
    // value.
    LevelConfig& LoadStage(int stage, int seed) {
        LevelConfig::levelNumber = stage;
        Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        EXPECT_TRUE(SceneManager::LoadNow("testscene"));
        Step();
        return *LevelConfig::instance.Get();
    }

    LogCapture log;  // the helicopter templates come with the flight model
};

TEST_F(OilRigStageTest, TheIntroDriveCrossesTheStageAndTheRunStartsOverTheSpawnPoint) {
    for (int stage : {1, 5, 15}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        LevelConfig& config = LoadStage(stage, stage * 7);
        auto* camera = SceneManager::FindObjectOfType<FollowPlayer>();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(config.levelState, LevelConfig::LevelState::STARTING_UP);
        EXPECT_TRUE(camera->CameraDriveActive());

        // Every spot got its person, so the people count the drive's stops.
        int people = static_cast<int>(SceneManager::FindAllWithTag(Constants::TAG_PEOPLE).size());
        EXPECT_GE(people, stage >= 15 ? 4 : 2);
        // The expected length is 2.5 s per person after the first, plus 4 s: two people give 6.5
        // s, four give 11.5 s. The two steps below check the state 0.1 s before and 0.1 s after
        // that moment.
        double drive = 2.5 * (people - 1) + 4.0;
        StepSeconds(drive - 0.1);
        EXPECT_EQ(config.levelState, LevelConfig::LevelState::STARTING_UP);
        StepSeconds(0.2);
        EXPECT_EQ(config.levelState, LevelConfig::LevelState::RUNNING);
        Vector3 spawn = SceneManager::FindObjectOfType<PlayerSpawn>()->transform().Position();
        Vector3 at = camera->transform().Position();
        EXPECT_NEAR(at.x, spawn.x, 1e-3f);
        EXPECT_NEAR(at.y, camera->yPosition, 1e-3f);
    }
}

// Each module on its own, with its random variations over several seeds: there must be a way
// over it under the ceiling, and the people of a rescue platform must stand on it.
TEST_F(OilRigStageTest, EveryModuleLeavesAWayOverItAndHoldsItsPeopleUp) {
    std::vector<const Template*> modules;
    // Folders are numbered from 0 and the first empty one ends the walk, so a gap in the numbering
    // hides the folders after it.
    for (const char* kind : {"Blockers/", "Platforms/"})
        for (int folder = 0;; ++folder) {
            auto list = Templates::LoadAll(std::string("Oil Rig/") + kind + std::to_string(folder));
            if (list.empty()) break;
            modules.insert(modules.end(), list.begin(), list.end());
        }
    // Without a minimum, a wrong path would leave the list empty and the loops below would pass
    // without checking a module.
    ASSERT_GE(modules.size(), 16u);

    for (const Template* module : modules) {
        for (int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(module->AssetPath() + " with seed " + std::to_string(seed));
            Random::Shared().Seed(static_cast<std::uint64_t>(seed));
            GameObject* instance = Templates::Instantiate(*module, {0.f, 0.f, 0.f}, 0.f);
            ASSERT_NE(instance, nullptr);
            // Gives spawners time to fill their slots and unsupported people time to fall.
            StepSeconds(1.5);

            for (auto* selection : SceneManager::FindObjectsOfType<SpawnerSelection>())
                ADD_FAILURE() << "a hazard slot was not filled: " << selection->gameObject().Name();
            Physics2D::SyncTransforms();
            float band = CEILING - CLEARANCE;
            std::uint32_t solids =
                ~Layers::GetMask({"Human"});  // people are picked up, not flown round
            // The box is centred at y 9.25 and spans x -20 to 20. Triggers do not count as
            // obstacles.
            for (Collider2D* hit : Physics2D::OverlapBoxAll({0.f, band + CLEARANCE / 2.f},
                                                            {40.f, CLEARANCE}, 0.f, solids))
                if (!hit->IsTrigger())
                    ADD_FAILURE() << hit->gameObject().Name() << " reaches above " << band;

            bool rescue = instance->GetComponent<Platform>() != nullptr;
            auto people = SceneManager::FindAllWithTag(Constants::TAG_PEOPLE);
            // Checks both directions: a platform needs two people or more, and a module without
            // Platform must have fewer than two.
            EXPECT_EQ(people.size() >= 2, rescue);
            for (GameObject* person : people)
                EXPECT_GT(person->transform().Position().y, WATER_LINE + 1.f)
                    << person->Name() << " fell off its platform";
            // The roots are copied first, so destroying them cannot disturb the loop. The step
            // then clears the scene for the next seed.
            for (GameObject* root : std::vector<GameObject*>(scene().Roots())) Destroy(*root);
            Step();
        }
    }
}

}  // namespace
}  // namespace rotavo::test
