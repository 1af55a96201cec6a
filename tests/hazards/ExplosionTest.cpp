/*
 * Sets off blasts near boxes, helicopters, barrels and a rope, and checks what each one gets from
 * them. Blast() builds an explosion with a chosen power, and the next steps let it work. Most
 * targets are weightless 1 kg boxes, so one step of force turns straight into a known velocity.
 * Targets stand in the scene for at least a step before the blast appears. Delayed effects, such
 * as a barrel's chain delay, are reached by stepping seconds and judged by flags and mission
 * counts.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "hazards/ExplodeOnHit.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosiveBarrel.h"
#include "hazards/HazardTest.h"
#include "level/FollowPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rope2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "progress/Constants.h"
#include "rescue/GetBurned.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ExplosionTest : public HazardTest {
protected:
    // An explosion object as the template makes one, created now and working on its first frame.
    Explosion& Blast(Vector2 at, float power = 1.f, float increaser = 100.f) {
        GameObject& blast = GameObject::Create(scene(), "Blast");
        blast.transform().SetPosition(at);
        // Silent by itself, so a source found playing was started by the explosion.
        blast.AddComponent<AudioSource>().playOnAwake = false;
        Explosion& explosion = blast.AddComponent<Explosion>();
        // Set before any step, so the first frame of the blast already works with these values.
        explosion.power = power;
        explosion.rotavoPowerIncreaser = increaser;
        return explosion;
    }
    // The velocity one step of the full force gives a 1 kg body.
    static float OneStep(float force) { return force * STEP; }

    // A barrel as its template builds one: tagged, with its detonator and mission hook.
    ExplodeOnHit& Barrel(Vector2 at) {
        Rigidbody2D& body = Box("Barrel", at);
        body.gameObject().SetTag(Constants::TAG_EXPLOSIVE);
        ExplodeOnHit& bomb = body.gameObject().AddComponent<ExplodeOnHit>();
        bomb.neededExplosionForce = 50.f;
        bomb.explosion.SetPath("Hazards/Explosion");
        body.gameObject().AddComponent<ExplosiveBarrel>();
        return bomb;
    }
};

TEST_F(ExplosionTest, EveryBodyInReachIsPushedStraightAwayWithTheSameForceWhateverItsDistance) {
    Rigidbody2D& near = Box("Near", {0.5f, 0.f}, {0.1f, 0.1f});
    Rigidbody2D& rim = Box("Rim", {0.f, 4.9f}, {0.1f, 0.1f});
    Rigidbody2D& centre = Box("Centre", {-3.f, -3.f}, {0.1f, 0.1f});
    // With the rim box at 4.9 pushed and this one at 5.3 left alone, the edge of the reach lies
    // between them.
    Rigidbody2D& outside = Box("Outside", {5.3f, 0.f}, {0.1f, 0.1f});
    Step();
    // Exactly on the blast there is no direction to push in. A division by the zero distance would
    // give a velocity that is not a number, and the check below would fail.
    centre.SetPosition({0.f, 0.f});
    Blast({0.f, 0.f}, 100.f);
    // Two steps pass, yet the expected velocity is that of one step of force: the blast pushes
    // once and not for as long as it lives.
    Step(2);

    EXPECT_NEAR(near.Velocity().x, OneStep(100.f), 1e-3f);
    EXPECT_NEAR(near.Velocity().y, 0.f, 1e-3f);
    EXPECT_NEAR(rim.Velocity().y, OneStep(100.f), 1e-3f) << "as hard at the rim";
    EXPECT_NEAR(centre.Velocity().Length(), 0.f, 1e-4f) << "nowhere to push";
    EXPECT_GT(centre.AngularVelocity(), 0.f) << "but it spins";
    EXPECT_FLOAT_EQ(outside.Velocity().x, 0.f);
}

TEST_F(ExplosionTest, TheHelicopterIsHurtAndPushedAHundredTimesHarderForEachPartInReach) {
    PlayerLogic& helicopter = TwoPartHelicopter({1.f, 0.f});
    Rigidbody2D& crate = Box("Crate", {-1.f, 0.f});
    Step(2);
    int health = helicopter.health;
    // Power 1 and increaser 100 give each helicopter part a push of 1 × 100, together 200, while
    // the crate gets just 1.
    Blast({0.f, 0.f});
    Step(2);

    // OneStep reckons with 1 kg, so the expected value holds only while the helicopter's body
    // weighs that much.
    EXPECT_NEAR(BodyOf(helicopter).Velocity().x, 2.f * OneStep(100.f), 1e-2f) << "two parts";
    EXPECT_NEAR(crate.Velocity().x, -OneStep(1.f), 1e-4f);
    EXPECT_EQ(helicopter.health, health - 1) << "the second hit falls in the damage flash";
}

TEST_F(ExplosionTest, ABarrelInReachGoesOffOnceAfterTheChainDelayAndCountsOnce) {
    ExplodeOnHit& barrel = Barrel({1.f, 0.f});
    Step();
    Blast({0.f, 0.f});
    StepSeconds(0.5);
    Blast({0.5f, 0.f});  // a second blast reaches it meanwhile
    // Now 1.4 s after the first blast, and the barrel must still be waiting.
    StepSeconds(0.9);
    EXPECT_FALSE(barrel.exploded);
    // This makes 1.6 s since the first blast but only 1.1 s since the second, so the delay runs
    // from the first and is not restarted.
    StepSeconds(0.2);
    EXPECT_TRUE(barrel.exploded);
    EXPECT_FALSE(barrel.gameObject().ActiveSelf());
    // At 2.2 s, a countdown begun by the second blast would be 1.7 s old and would have run out
    // too; the counts show there was none.
    StepSeconds(0.6);
    EXPECT_EQ(missions->Count("BARREL_EXPLODE"), 1);
    // The test's own blasts are called "Blast", so this counts only what the barrel created.
    EXPECT_EQ(Count("Explosion"), 1) << "one explosion of its own";
}

TEST_F(ExplosionTest, AHardKnockSetsABarrelOffOnTheNextFrameAndTheChainDelayThenDoesNothing) {
    ExplodeOnHit& barrel = Barrel({1.f, 0.f});
    Step();
    Blast({0.f, 0.f});
    Rigidbody2D& hammer = Box("Hammer", {3.f, 0.f});
    // At 60 the 2 units to the barrel take about a thirtieth of a second, long before the chain
    // delay ends.
    hammer.SetVelocity({-60.f, 0.f});
    StepSeconds(0.1);
    EXPECT_TRUE(barrel.exploded);
    // By now the chain delay has run out as well, and the barrel must not count again.
    StepSeconds(2.0);
    EXPECT_EQ(missions->Count("BARREL_EXPLODE"), 1);
}

TEST_F(ExplosionTest, ReceiversRopesAndUntriggeredExplosivesAreHandledByWhatTheyAre) {
    // Tagged explosive without a detonator: pushed and told, never set off.
    Rigidbody2D& dud = Box("Dud", {1.f, 0.f});
    dud.gameObject().SetTag(Constants::TAG_EXPLOSIVE);
    // Serves as a listener: its flag shows that the message arrived.
    GetBurned& soot = dud.gameObject().AddComponent<GetBurned>();
    // A rope above the blast: the segments in reach break.
    GameObject& left = GameObject::Create(scene(), "Left");
    left.transform().SetPosition({-2.f, 1.f});
    GameObject& right = GameObject::Create(scene(), "Right");
    right.transform().SetPosition({2.f, 1.f});
    const Template* link = Templates::Load("Hazards/Scenery/RopeSegment");
    ASSERT_NE(link, nullptr);
    Rope2D* rope = Rope2D::Create(GameObject::Create(scene(), "Chains Holder"), *link,
                                  left.transform(), right.transform(), {});
    ASSERT_NE(rope, nullptr);
    // A collider without a body of its own is left alone.
    GameObject& wall = GameObject::Create(scene(), "Wall");
    wall.AddComponent<BoxCollider2D>();
    // The same listener as on the dud, so its silence shows that the wall was passed over.
    GetBurned& wallSoot = wall.AddComponent<GetBurned>();
    Step();
    Blast({0.f, 0.f});
    Step(2);

    EXPECT_TRUE(soot.isBurned);
    EXPECT_GT(dud.Velocity().x, 0.f);
    // The rope spans x from -2 to 2 at height 1, so its middle segment hangs close above the
    // blast.
    EXPECT_TRUE(rope->Segment(rope->SegmentCount() / 2)->IsBroken());
    EXPECT_FALSE(wallSoot.isBurned);
}

TEST_F(ExplosionTest, ItShakesTheCameraAndBangsWithOneOfItsSounds) {
    FollowPlayer& follow = camera->gameObject().AddComponent<FollowPlayer>();
    Step();
    Explosion& loud = Blast({0.f, 0.f});
    // Filled in before the first step, when the sound is picked; either of the two is a valid
    // choice.
    loud.explosionSounds = {SoundRef("Explosion1"), SoundRef("Explosion2")};
    Explosion& quiet = Blast({20.f, 0.f});
    Step();
    // Two blasts in the same frame leave a single SHAKE_AMOUNT, not the sum of two.
    EXPECT_FLOAT_EQ(follow.shakeAmount, Explosion::SHAKE_AMOUNT);
    AudioSource& bang = *loud.GetComponent<AudioSource>();
    EXPECT_TRUE(bang.IsPlaying());
    EXPECT_TRUE(bang.clip.Name() == "Explosion1" || bang.clip.Name() == "Explosion2");
    EXPECT_FALSE(quiet.GetComponent<AudioSource>()->IsPlaying()) << "no sounds, no bang";
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(follow.shakeAmount, 0.f);
}

}  // namespace
}  // namespace rotavo::test
