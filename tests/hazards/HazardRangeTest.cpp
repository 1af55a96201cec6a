/*
 * Tries hazards in surroundings closer to play: a whole loaded scene, a helicopter model built
 * from its template, and a bomb tied to one object. The scene test watches every frame and
 * remembers what it saw, because grenades and explosions may be gone again by the end. The others
 * place their objects by hand and compare before and after.
 */
#include <gtest/gtest.h>

#include "hazards/ExplodeOnObjectHit.h"
#include "hazards/HazardTest.h"
#include "hazards/Launcher.h"
#include "hazards/MissileCannon.h"
#include "level/LevelConfig.h"
#include "platform/engine/SceneManager.h"

namespace rotavo::test {
namespace {

using namespace platform;

class HazardRangeTest : public HazardTest {};

TEST_F(HazardRangeTest, TheRangeRunsAtOnceAndItsGunsOpenFire) {
    ASSERT_TRUE(SceneManager::LoadNow("hazards-boom"));
    Step(2);
    EXPECT_TRUE(LevelConfig::IsRunning());
    MissileCannon* cannon = SceneManager::FindObjectOfType<MissileCannon>();
    Launcher* launcher = SceneManager::FindObjectOfType<Launcher>();
    // Ends the test here if either is missing, since the loop below reads through the cannon
    // pointer.
    ASSERT_TRUE(cannon && launcher);
    bool attacked = false, fired = false, blown = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        attacked = attacked || cannon->state == MissileCannon::MissileCannonState::ATTACK;
        fired = fired || SceneManager::Find("Grenade");
        blown = blown || SceneManager::Find("Explosion");
    }
    EXPECT_TRUE(attacked) << "the helicopter waits in the cannon's reach";
    EXPECT_TRUE(fired);
    EXPECT_TRUE(blown);
}

TEST_F(HazardRangeTest, AnExplosionBesideAModelFromTheHangarHurtsIt) {
    GameObject& model = Make("Rotavos/STARTER", {0.f, 0.f});
    model.GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    PlayerLogic& helicopter = *model.GetComponent<PlayerLogic>();
    Step(2);
    int health = helicopter.health;
    // The template brings its own power, so the push is checked only for its direction and a
    // minimum speed.
    Make("Hazards/Explosion", {1.5f, 0.f});
    Step(2);
    EXPECT_EQ(helicopter.health, health - 1);
    EXPECT_LT(BodyOf(helicopter).Velocity().x, -1.f) << "thrown away from the blast";
}

TEST_F(HazardRangeTest, AnObjectTriggeredBombGoesOffOnlyForItsTarget) {
    Rigidbody2D& bomb = Box("Mine", {0.f, 0.f});
    bomb.SetBodyType(RigidbodyType2D::Kinematic);  // stays put whatever knocks it
    ExplodeOnObjectHit& trigger = bomb.gameObject().AddComponent<ExplodeOnObjectHit>();
    Rigidbody2D& target = Box("Target", {3.f, 0.f});
    trigger.targetObject = &target.gameObject();
    Rigidbody2D& stranger = Box("Stranger", {-3.f, 0.f});
    stranger.SetVelocity({20.f, 0.f});
    // At 20 the stranger could travel 6 units, twice its distance, so it does hit the mine.
    StepSeconds(0.3);
    EXPECT_FALSE(trigger.exploded) << "a hard knock by anything else does nothing";
    target.SetVelocity({-5.f, 0.f});
    // The target covers 3 units; with half a box on either side it touches after 2.5, at about 0.5
    // s.
    StepSeconds(0.6);
    EXPECT_TRUE(trigger.exploded);
}

}  // namespace
}  // namespace rotavo::test
