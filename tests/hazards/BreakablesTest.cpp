/*
 * Breaks gas bottles and sawblades made from their templates and checks when and how each one
 * gives way. The fixture helpers build a hazard and step the engine once before handing out its
 * component. Blows on the bottle come from real boxes flying into it, so its speed limit is tested
 * through the physics, while the time a blade has cut is mostly fed in by writing its flag
 * directly. Tests that run several cases destroy the hazard and step before the next one, so no
 * case meets the remains of the last.
 */
#include <gtest/gtest.h>

#include "hazards/ExplodeOnHit.h"
#include "hazards/GasBottle.h"
#include "hazards/HazardTest.h"
#include "hazards/SawbladeEffectApplier.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo::test {
namespace {

using namespace platform;
using BottleState = GasBottle::GasBottleState;

class BreakablesTest : public HazardTest {
protected:
    // The gas bottle of the hazards, floating upright at the origin.
    GasBottle& Bottle() {
        GameObject& bottle = Make("Hazards/GasBottle", {0.f, 0.f});
        // Weightless, so the bottle waits at the origin and the speed of the box is the whole
        // speed of the hit.
        bottle.GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
        Step();
        return *bottle.GetComponent<GasBottle>();
    }
    // A box coming at the bottle from the left at `speed`.
    void Knock(float speed) {
        Rigidbody2D& box = Box("Knock", {-1.f, 0.f}, {0.3f, 0.3f});
        box.SetVelocity({speed, 0.f});
        // Half a second carries even the slowest box used here, at 3, over 1.5 units, more than
        // the 1 unit to the bottle's centre.
        StepSeconds(0.5);
        // Gone before later steps, so it cannot touch the bottle a second time.
        Destroy(box.gameObject());
    }
    SawbladeEffectApplier& Blade(Vector2 at = {}) {
        GameObject& saw = Make("Hazards/Sawblade", at);
        Step();
        return *saw.GetComponentInChildren<SawbladeEffectApplier>();
    }
};

TEST_F(BreakablesTest, AGasBottleCracksOnlyAboveThreeAndThenFliesOffBurning) {
    struct Case {
        float speed;
        BottleState after;
    };
    // The two speeds enclose a strict limit: exactly 3 must leave the bottle idle, 3.01 must start
    // the leak.
    for (Case c : {Case{3.f, BottleState::IDLE}, Case{3.01f, BottleState::LEAKING}}) {
        GasBottle& bottle = Bottle();
        ParticleEmitter& flame = *bottle.fire;
        EXPECT_FLOAT_EQ(flame.emissionRate, 0.f) << "no flame before the leak";
        Knock(c.speed);
        EXPECT_EQ(bottle.state, c.after) << c.speed;
        EXPECT_EQ(flame.emissionRate > 0.f, c.after == BottleState::LEAKING) << c.speed;
        EXPECT_FALSE(bottle.exp->exploded);
        Destroy(bottle.gameObject());
        Step();
    }
}

TEST_F(BreakablesTest, ALeakingBottleDrivesItselfBottomFirstAndBlowsUpThreeToFiveSecondsLater) {
    GasBottle& bottle = Bottle();
    Knock(4.f);
    ASSERT_EQ(bottle.state, BottleState::LEAKING);
    EXPECT_LT(bottle.rb->Velocity().y, -1.f) << "pushed towards its bottom";
    EXPECT_GT(bottle.rb->AngularVelocity(), 0.f) << "and spinning";
    EXPECT_TRUE(bottle.audioSource->IsPlaying()) << "hissing";
    // Knock has already used 0.5 s, so the check comes just short of the earliest blast at 3 s.
    StepSeconds(2.4);  // 2.9 s after the knock
    EXPECT_FALSE(bottle.exp->exploded);
    StepSeconds(2.2);
    EXPECT_TRUE(bottle.exp->exploded);
}

TEST_F(BreakablesTest, ASecondHardKnockBlowsALeakingBottleUpAtOnce) {
    GasBottle& bottle = Bottle();
    Knock(4.f);
    ASSERT_EQ(bottle.state, BottleState::LEAKING);
    // The leak has been driving the bottle around since the first knock; it is stopped and put
    // back into the path of the second box.
    bottle.rb->SetVelocity({});
    bottle.rb->SetPosition({0.f, 0.f});
    Rigidbody2D& box = Box("Second", {-1.f, 0.f}, {0.3f, 0.3f});
    box.SetVelocity({4.f, 0.f});
    // The box covers 1.2 units in this time. The leak is then at most 0.8 s old, far from its own
    // 3 s, so only the second hit can explain a blast.
    StepSeconds(0.3);
    EXPECT_TRUE(bottle.exp->exploded);
}

TEST_F(BreakablesTest, ASawbladeJamsAfterMoreThanTwoSecondsOfCuttingWithoutARest) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, double>> spells;  // cutting or not, for how long
        bool broken;
    };
    // A rest of 0.6 s wipes out the cutting before it, one of 0.4 s does not: 1.9 s and 0.3 s then
    // add up to 2.2 s, over the limit of 2 s.
    const Case cases[] = {
        {"2.1 s at once", {{true, 2.1}}, true},
        {"1.9 s, a 0.6 s rest, 1.9 s", {{true, 1.9}, {false, 0.6}, {true, 1.9}}, false},
        {"1.9 s, a 0.4 s rest, 0.3 s", {{true, 1.9}, {false, 0.4}, {true, 0.3}}, true},
        {"1.9 s", {{true, 1.9}}, false},
    };
    for (const Case& c : cases) {
        SawbladeEffectApplier& blade = Blade({0.f, 50.f});
        for (auto [cutting, seconds] : c.spells) {
            blade.isHitting = cutting;
            StepSeconds(seconds);
        }
        EXPECT_EQ(blade.broken, c.broken) << c.name;
        // The applier may sit below the root of the instance, so the whole saw is removed through
        // the root.
        Destroy(blade.transform().Root().gameObject());
        Step();
    }
}

TEST_F(BreakablesTest, ASpinningBladeFlingsWhatFallsOnItUntilItBreaksOnceForGood) {
    SawbladeEffectApplier& blade = Blade();
    Vector2 top = blade.transform().Position().XY() + Vector2{0.f, 0.8f};
    Rigidbody2D& first = Box("Plank", top, {0.3f, 0.3f});
    first.SetGravityScale(1.f);
    bool cut = false;
    // The flag is sampled in every frame and remembered, since the plank may have left the rim by
    // the twentieth.
    for (int frame = 0; frame < 20; ++frame, Step()) cut = cut || blade.isHitting;
    EXPECT_TRUE(cut);
    EXPECT_GT(std::abs(first.Velocity().x), 1.f) << "flung along the rim";
    Destroy(first.gameObject());

    blade.DestroySawblade();
    // The repeated call must add nothing, which the single mission event below proves.
    blade.DestroySawblade();
    HingeJoint2D& axle = *blade.GetComponent<HingeJoint2D>();
    EXPECT_FLOAT_EQ(axle.Motor().motorSpeed, 0.f);
    EXPECT_FLOAT_EQ(axle.Motor().maxMotorTorque, 0.f) << "spins down freely";
    EXPECT_EQ(missions->Count("DESTROY_SAWBLADE"), 1);
    EXPECT_TRUE(blade.transform().Find("WreckSmoke"));

    StepSeconds(0.5);
    // Clears whatever the first plank left in the flag, so only a new cut could set it.
    blade.isHitting = false;
    Rigidbody2D& second = Box("Plank", top, {0.3f, 0.3f});
    second.SetGravityScale(1.f);
    cut = false;
    for (int frame = 0; frame < 20; ++frame, Step()) cut = cut || blade.isHitting;
    EXPECT_FALSE(cut) << "a broken blade no longer cuts";
}

}  // namespace
}  // namespace rotavo::test
