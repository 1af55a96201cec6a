/*
 * Plays the shipped desert scene from three sides: how a generated stage is laid out, what happens
 * when the helicopter drops through the ground, and how the desert is bought and entered from the
 * hangar. The layout test measures the sand with rays against the land's own collider and compares
 * module positions and tilts with it. The other two run frames until a state or scene is reached,
 * with a frame limit so that a stuck game fails instead of hanging.
 */
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "frontend/hangar/LevelUnlockDiscountOfferDialog.h"
#include "frontend/hangar/SelectLevelDialog.h"
#include "frontend/hangar/SelectRotavo.h"
#include "helicopter/PlayerLogic.h"
#include "level/Blocker.h"
#include "level/LevelConfig.h"
#include "level/Platform.h"
#include "level/PlayerSpawn.h"
#include "level/desert/DesertLand.h"
#include "level/desert/DesertLevelConfig.h"
#include "level/menus/MenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UiInspector.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The shipped desert stage.
class DesertStageTest : public EngineTest {
protected:
    // The stage number and seed must be in place before the load that builds the scene. The land
    // is looked up again on each call, because the layout test loads nine scenes in a row.
    void LoadStage(int stage, int seed) {
        LevelConfig::levelNumber = stage;
        Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        ASSERT_TRUE(SceneManager::LoadNow("desert"));
        Step();
        land = SceneManager::FindObjectOfType<DesertLand>();
        ASSERT_NE(land, nullptr);
        Physics2D::SyncTransforms();
    }
    // Where the sand itself is under x, found by a ray that only counts the land's collider.
    std::optional<float> SandAt(float x) const {
        // The ray runs from y 40 down to y -40. Hits on modules or other objects are passed over,
        // so a module standing at x does not count as ground. The result is empty where there is
        // no sand.
        for (const RaycastHit2D& hit : Physics2D::RaycastAll({x, 40.f}, {0.f, -1.f}, 80.f)) {
            const Collider2D* collider = hit.collider.Get();
            if (collider && collider->gameObject().transform().IsChildOf(land->transform()))
                return hit.point.y;
        }
        return std::nullopt;
    }
    // Measures the slope across half a unit, so a rise of 0.1 gives about 11.3 degrees. There must
    // be sand a quarter unit to each side of x, since both samples are dereferenced.
    float SlopeAt(float x) const {
        float rise = *SandAt(x + 0.25f) - *SandAt(x - 0.25f);
        return std::atan2(rise, 0.5f) * 180.f / std::numbers::pi_v<float>;
    }

    DesertLand* land = nullptr;
    LogCapture log;  // the helicopter templates come with the flight model
};

TEST_F(DesertStageTest, ModulesAndTheRaftStandOnTheSand) {
    for (int stage : {1, 4, 8}) {
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
            LoadStage(stage, seed);
            // The scene has to bring the desert kind of level config, not merely some LevelConfig.
            ASSERT_NE(dynamic_cast<DesertLevelConfig*>(LevelConfig::instance.Get()), nullptr);
            int obstacles = 0, platforms = 0, rafts = 0;
            for (Blocker* module : SceneManager::FindObjectsOfType<Blocker>()) {
                GameObject& object = module->gameObject();
                // Blockers nested inside another object move with their parent, and the boundary
                // is no module, so neither is compared with the sand.
                if (object.transform().Parent() || object.Name() == "Boundary") continue;
                Vector3 foot = object.transform().Position();
                std::optional<float> sand = SandAt(foot.x);
                ASSERT_TRUE(sand) << object.Name() << " at x " << foot.x;
                // Folds the rotation into a signed angle, so 350 degrees becomes -10 and can be
                // compared with SlopeAt.
                float tilt = Mathf::DeltaAngle(0.f, object.transform().Rotation());
                // Platforms are tested for first because they stand upright whatever the slope,
                // while the raft and the obstacles lean with the sand.
                if (object.GetComponent<Platform>()) {
                    ++platforms;
                    EXPECT_NEAR(foot.y, *sand, 0.15f) << object.Name();
                    EXPECT_NEAR(tilt, 0.f, 1e-3f) << object.Name();
                } else if (object.CompareTag(Constants::TAG_RAFT)) {
                    ++rafts;
                    // The raft rests 0.2 above the sand, unlike the other modules, whose origin is
                    // on it.
                    EXPECT_NEAR(foot.y, *sand + 0.2f, 0.15f) << "the goal";
                    EXPECT_NEAR(tilt, SlopeAt(foot.x), 1.5f) << "the goal";
                } else {
                    ++obstacles;
                    EXPECT_NEAR(foot.y, *sand, 0.15f) << object.Name();
                    EXPECT_NEAR(tilt, SlopeAt(foot.x), 1.5f) << object.Name();
                }
            }
            EXPECT_GE(obstacles, 1);
            // Exactly one platform and one raft are expected in each of these layouts, even at
            // stage 8.
            EXPECT_EQ(platforms, 1);
            EXPECT_EQ(rafts, 1);

            // The spawn point hovers upright over the helipad it brings along.
            auto* spawn = SceneManager::FindObjectOfType<PlayerSpawn>();
            ASSERT_NE(spawn, nullptr);
            Vector3 at = spawn->transform().Position();
            // The height is measured from the sand under the spawn point, so it holds on uneven
            // ground too.
            EXPECT_NEAR(at.y, *SandAt(at.x) + 4.7f, 0.15f);
            EXPECT_EQ(spawn->transform().Rotation(), 0.f);
        }
    }
}

TEST_F(DesertStageTest, AHelicopterFallingThroughTheGroundExplodesAndTheRunGoesOn) {
    LoadStage(1, 1);
    // Stops at the frame limit or as soon as the run starts. The assertion after it tells the two
    // apart.
    for (int frame = 0; frame < 1200 && !LevelConfig::IsRunning(); ++frame) Step();
    ASSERT_TRUE(LevelConfig::IsRunning()) << "the intro drive ended";
    auto* helicopter = SceneManager::FindObjectOfType<PlayerLogic>();
    ASSERT_NE(helicopter, nullptr);
    Rigidbody2D& body = *helicopter->RigidBody();

    // The zone keeps under the helicopter wherever it flies.
    Vector2 flying = body.Position() + Vector2(25.f, 0.f);
    // The jump of 25 units puts the helicopter far from where the zone was, so the zone passes the
    // check only if it has followed within one frame.
    body.SetPosition(flying);
    Step();
    GameObject* zone = SceneManager::Find("KillZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_NEAR(zone->transform().Position().x, helicopter->transform().Position().x, 0.5f);

    // Out under the sand, falling: it explodes at once, long before it would drown.
    body.SetPosition({flying.x, -1.2f});
    // At 6 units a second it sinks about 0.6 units during the next 0.1 s.
    body.SetVelocity({0.f, -6.f});
    StepSeconds(0.1);
    EXPECT_TRUE(helicopter->IsDead());
    EXPECT_NE(SceneManager::Find("Explosion"), nullptr);

    // The crash leads to the continue offer or the results, each with a button to go on.
    StepSeconds(3.f);
    MenuManager* menus = LevelConfig::instance->menuManager.Get();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->state == MenuManager::MenuState::CONTINUE_MENU ||
                menus->state == MenuManager::MenuState::FINISHED_MENU)
        << EnumName(menus->state);
    // Counts visible elements that can be used, so a menu with only disabled buttons fails.
    int buttons = 0;
    for (const ui::UiElementInfo& element : ui::UiInspector::VisibleElements())
        buttons += element.interactable ? 1 : 0;
    EXPECT_GE(buttons, 1);
}

TEST_F(DesertStageTest, BoughtInTheHangarTheDesertIsFlown) {
    // The purchase takes 200 of these, which leaves the 100 checked below.
    GlobalPlayerState::Instance().coins = 300;
    SceneManager::LoadScene("selectrotavo");
    // LoadScene does not switch at once as LoadNow does, so frames must run before the hangar's
    // objects can be found.
    Step(2);
    SceneManager::FindObjectOfType<SelectRotavo>()->LevelSelect();
    Step(2);
    auto* levels = SceneManager::FindObjectOfType<SelectLevelDialog>();
    ASSERT_NE(levels, nullptr);
    // This brings up the offer. The purchase itself is made by the dialog's Purchase below.
    levels->UnlockDesert();
    Step();
    auto* offer = SceneManager::FindObjectOfType<LevelUnlockDiscountOfferDialog>();
    ASSERT_NE(offer, nullptr);
    offer->Purchase();
    StepSeconds(0.6);
    ASSERT_EQ(GlobalPlayerState::Instance().coins, 100);

    levels->FlyDesert();
    // The flight starts some frames after the call, so the test waits for the scene name to
    // change, up to a limit.
    for (int frame = 0; frame < 1200 && SceneManager::ActiveScene().Name() != "desert"; ++frame)
        Step();
    ASSERT_EQ(SceneManager::ActiveScene().Name(), "desert");
    Step();
    auto* desert = dynamic_cast<DesertLevelConfig*>(LevelConfig::instance.Get());
    ASSERT_NE(desert, nullptr);
    EXPECT_EQ(desert->levelState, LevelConfig::LevelState::STARTING_UP);
    EXPECT_EQ(LevelConfig::levelNumber, 1);
}

}  // namespace
}  // namespace rotavo::test
