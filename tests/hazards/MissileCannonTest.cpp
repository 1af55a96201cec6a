/*
 * Tests the missile cannon from sighting a target through its volley and reload, then its
 * missiles, its wreck and its random mode. The fixture starts the level in its constructor, so the
 * cannons of every test find it running. Intruder() stands in for the helicopter where only
 * detection matters; the missile hit test uses a real one. Waiting goes through StepUntil() when
 * the moment is not known beforehand and through fixed times when the time itself is under test.
 * Tests with several passes clear the scene between them.
 */
#include <vector>

#include <gtest/gtest.h>

#include "hazards/DestroyableCannon.h"
#include "hazards/EffectReceiver.h"
#include "hazards/ExplodeOnHit.h"
#include "hazards/HazardTest.h"
#include "hazards/Missile.h"
#include "hazards/MissileCannon.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "progress/Constants.h"

namespace rotavo::test {
namespace {

using namespace platform;
using CannonState = MissileCannon::MissileCannonState;

class MissileCannonTest : public HazardTest {
protected:
    MissileCannonTest() { RunLevel(); }

    MissileCannon& Cannon(Vector2 at, bool mirrored = false) {
        GameObject& cannon = Make("Hazards/MissileCannon", at);
        // A negative x scale turns the whole cannon round, with its muzzles.
        if (mirrored) cannon.transform().SetLocalScale({-1.f, 1.f, 1.f});
        return *cannon.GetComponent<MissileCannon>();
    }
    // Something of the helicopter's, hanging where the missiles do not fly.
    GameObject& Intruder(Vector2 at) {
        GameObject& part = GameObject::Create(scene(), "Intruder");
        // The tag, a collider and a weightless body are all it has. Without the helicopter's logic
        // it cannot stall or die, and so change the outcome.
        part.SetTag(Constants::TAG_PLAYER);
        part.transform().SetPosition(at);
        part.AddComponent<BoxCollider2D>();
        part.AddComponent<Rigidbody2D>().SetGravityScale(0.f);
        return part;
    }
    // Steps until the condition holds, for at most `seconds`.
    template <class Condition>
    bool StepUntil(Condition&& holds, double seconds = 5.0) {
        // The condition is asked before the first step and again after each one, ahead of the
        // clock, so a condition that holds at the very end still counts.
        for (double until = Time::Elapsed() + seconds; !holds(); Step())
            if (Time::Elapsed() > until) return false;
        return true;
    }
    static std::vector<Missile*> Missiles() { return SceneManager::FindObjectsOfType<Missile>(); }
};

TEST_F(MissileCannonTest, AVolleyLeavesBothMuzzlesInTurnThenTheCannonReloadsAndAttacksAgain) {
    MissileCannon& cannon = Cannon({0.f, 0.f});
    Step();
    ASSERT_EQ(cannon.state, CannonState::IDLE);
    Intruder({-5.f, 8.f});
    ASSERT_TRUE(StepUntil([&] { return cannon.state == CannonState::ATTACK; }));
    // The clock starts in the frame in which the attack is seen, and the launch times below count
    // from here.
    double attack = Time::Elapsed();

    // Each launch: when, and from which muzzle.
    std::vector<std::pair<double, int>> launches;
    size_t seen = 0;
    while (Time::Elapsed() - attack < 3.25) {
        Step();
        std::vector<Missile*> flying = Missiles();
        // A longer list means a launch, and its last entry is taken as the newest missile. It is
        // still close to where it started, so the nearer muzzle is the one it left.
        if (flying.size() > seen) {
            Vector2 at = flying.back()->transform().Position().XY();
            float to1 = Vector2::Distance(at, cannon.missileSpawnPoint1->Position().XY());
            float to2 = Vector2::Distance(at, cannon.missileSpawnPoint2->Position().XY());
            launches.emplace_back(Time::Elapsed() - attack, to1 < to2 ? 1 : 2);
            seen = flying.size();
        }
        EXPECT_EQ(cannon.state, CannonState::ATTACK);
    }
    // Three and no more, although the cannon stays in its attack until about 3.3 s.
    ASSERT_EQ(launches.size(), 3u);
    const double FRAME = 1.0 / 60.0 + 1e-6;
    for (int i = 0; i < 3; ++i) {
        // Launches are due at 0, 0.6 and 1.2 s, from muzzles 1, 2 and 1, each seen at most a frame
        // off.
        EXPECT_NEAR(launches[i].first, 0.6 * i, FRAME) << "missile " << i;
        EXPECT_EQ(launches[i].second, i % 2 == 0 ? 1 : 2) << "missile " << i;
    }
    // Moves from 3.25 s to about 3.35 s, just past the end of the attack.
    StepSeconds(0.1);
    EXPECT_EQ(cannon.state, CannonState::RELOAD) << "3.3 s after the attack";
    // The time is read from the cannon, with a margin of three frames for the change of state.
    StepSeconds(cannon.reloadTime + 0.05);
    EXPECT_EQ(cannon.state, CannonState::ATTACK) << "the helicopter is still there";
}

TEST_F(MissileCannonTest, AMirroredCannonFiresTheOtherWay) {
    for (bool mirrored : {false, true}) {
        MissileCannon& cannon = Cannon({0.f, 0.f}, mirrored);
        // Placed on the side the cannon faces: left as built, right when mirrored.
        GameObject& intruder = Intruder({mirrored ? 5.f : -5.f, 8.f});
        ASSERT_TRUE(StepUntil([] { return !Missiles().empty(); }));
        StepSeconds(0.3);
        float vx = Missiles().front()->GetComponent<Rigidbody2D>()->Velocity().x;
        // The sign turns the proper direction into a positive number for both: -4 as built and 4
        // mirrored both give 4.
        EXPECT_GT(vx * (mirrored ? 1.f : -1.f), 1.f) << (mirrored ? "mirrored" : "as built");
        Destroy(cannon.gameObject());
        Destroy(intruder);
        // A missile left over would satisfy the wait of the next pass before its cannon had fired.
        for (Missile* missile : Missiles()) Destroy(missile->gameObject());
        Step();
    }
}

TEST_F(MissileCannonTest, AMissileBurnsOutAfterItsLifetimeAndBlowsUpOnTheNextFrame) {
    // High up, so that it meets nothing and only its lifetime can set it off.
    GameObject& missile = Make("Hazards/Missile", {0.f, 100.f});
    Missile& flight = *missile.GetComponent<Missile>();
    ExplodeOnHit& bomb = *missile.GetComponent<ExplodeOnHit>();
    ASSERT_TRUE(StepUntil([&] {
        // Runs at every look at the condition, so an early blast fails the test in the frame where
        // it happens. The wait also needs a lifetime below the 5 s limit of StepUntil().
        EXPECT_FALSE(bomb.exploded);
        return flight.stateTime > flight.lifetime;
    }));
    EXPECT_FALSE(bomb.exploded) << "lit on the step, goes off a frame later";
    Step();
    EXPECT_TRUE(bomb.exploded);
}

TEST_F(MissileCannonTest, AMissileThatHitsTheHelicopterCountsAsSurvivedUnlessItIsDead) {
    for (bool dead : {false, true}) {
        // Kinematic, so it does not fall out of the missile's path.
        PlayerLogic& helicopter = MakeHelicopter({0.f, 0.f}, RigidbodyType2D::Kinematic);
        helicopter.gameObject().SetLayer(Layers::NameToLayer(Constants::LAYER_PLAYER));
        Step();
        if (dead) helicopter.Die(false);
        // The log runs on through both passes, so the difference is compared; it is taken after
        // the death, which leaves only the hit to count.
        int before = missions->Count("SURVIVE_MISSILE_HIT");
        Make("Hazards/Missile", {2.f, 0.f});
        StepSeconds(1.0);
        EXPECT_EQ(missions->Count("SURVIVE_MISSILE_HIT") - before, dead ? 0 : 1)
            << (dead ? "dead" : "alive");
        Destroy(helicopter.gameObject());
        Step();
    }
}

TEST_F(MissileCannonTest, EveryExplosionThatReachesTheCannonWrecksItAgain) {
    MissileCannon& cannon = Cannon({0.f, 0.f});
    Step();
    EffectReceiver::Send(cannon.gameObject(), EffectMessage::EXPLOSION);
    // The first message has already disabled the cannon, yet it must still hear the second: two
    // events and two plumes, where the launcher allows itself only one.
    EffectReceiver::Send(cannon.gameObject(), EffectMessage::EXPLOSION);
    EXPECT_FALSE(cannon.Enabled());
    EXPECT_EQ(missions->Count("DESTROY_MISSILE_CANNON"), 2);
    int plumes = 0;
    for (Transform* child : cannon.transform().Children())
        plumes += child->gameObject().Name() == "WreckSmoke";
    EXPECT_EQ(plumes, 2);

    // The same spot draws an attack from a working cannon in the volley test.
    Intruder({-5.f, 8.f});
    StepSeconds(1.0);
    EXPECT_EQ(cannon.state, CannonState::IDLE) << "a wreck does not attack";
    EXPECT_TRUE(Missiles().empty());
}

TEST_F(MissileCannonTest,
       InRandomAngleModeCannonsStartAtTheirOwnTimesAndReloadForOneToThreeSeconds) {
    std::vector<MissileCannon*> cannons;
    for (float x : {0.f, 30.f}) {
        GameObject& cannon = Make("Hazards/MissileCannon", {x, 0.f});
        // Set before the first step, so the cannon starts up in this mode.
        cannon.GetComponent<MissileCannon>()->randomizeAngle = true;
        cannons.push_back(cannon.GetComponent<MissileCannon>());
    }
    Step();
    // Two separate random draws; equal values are possible in principle but extremely unlikely.
    EXPECT_NE(cannons[0]->delay, cannons[1]->delay);
    for (MissileCannon* cannon : cannons) {
        EXPECT_GE(cannon->delay, cannon->minDelay);
        EXPECT_LE(cannon->delay, cannon->maxDelay);
        EXPECT_EQ(cannon->state, CannonState::SPAWNED);
    }
    // All cannons must have left their starting state by now, so this has to be longer than the
    // largest delay they can draw.
    StepSeconds(10.1);
    for (MissileCannon* cannon : cannons) {
        EXPECT_NE(cannon->state, CannonState::SPAWNED);
        // No helicopter is placed in this test, yet the reload time must already lie in the range
        // from 1 to 3 s.
        EXPECT_GE(cannon->reloadTime, 1.f);
        EXPECT_LE(cannon->reloadTime, 3.f);
    }
}

}  // namespace
}  // namespace rotavo::test
