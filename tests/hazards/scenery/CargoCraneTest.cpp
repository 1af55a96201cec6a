/*
 * Plays the crane module in a scene of its own and checks how its parts answer a helicopter. Ropes
 * are strung and the module turns once a helicopter exists, a blast at the load's rope sends the
 * load down to explode on the tank, and a flight into the trip zone lets the trap ball go. Each
 * test makes the module through the fixture, adds a helicopter, steps time and then reads the
 * parts by path. The order matters: rope segments can be read only after steps with a helicopter
 * in the scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazards/ExplodeOnObjectHit.h"
#include "hazards/HazardTest.h"
#include "hazards/scenery/CutTheRopeBlocker.h"
#include "hazards/scenery/SimpleRope.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rope2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "rescue/GetBurned.h"

namespace rotavo::test {
namespace {

using namespace platform;

constexpr const char* MODULE = "Oil Rig/Blockers/2/CargoCrane";

// The oil rig's crane module as a stage places it, at its own height.
class CargoCraneTest : public HazardTest {
protected:
    GameObject& Module() {
        GameObject& module = Make(MODULE, {0.f, 0.f});
        // The hard hazard slots draw a random group; the tests want the module's own parts alone.
        for (const char* slot : {"Hazard Slot", "Barrel Slot"})
            module.transform().Find(slot)->gameObject().SetActive(false);
        return module;
    }
    static CutTheRopeBlocker& LoadRope(GameObject& module) {
        return *module.GetComponent<CutTheRopeBlocker>();
    }
    static CutTheRopeBlocker& Bridge(GameObject& module) {
        return *module.transform()
                    .Find("Rope Bridge")
                    ->gameObject()
                    .GetComponent<CutTheRopeBlocker>();
    }
    // Needs a rope that is already strung, because the holder it reads is filled when the rope is
    // made. Check ropeCreated first, or step long enough with a helicopter present.
    static Rope2D& RopeOf(CutTheRopeBlocker& blocker) {
        return *blocker.chainsHolder->GetComponent<Rope2D>();
    }
    // Gives the position at the moment of the call, so read it again after the module has turned
    // or a part has moved. A slash in the path reaches a child of a child.
    static Vector3 At(GameObject& module, const char* path) {
        return module.transform().Find(path)->Position();
    }
};

TEST_F(CargoCraneTest, TheRopesAreStrungOnlyOnceTheHelicopterExistsAndFaceIt) {
    struct Case {
        float helicopterX;
        bool mirrored;
    };
    for (Case c : {Case{-30.f, false}, Case{30.f, true}}) {
        SCOPED_TRACE("helicopter at x " + std::to_string(c.helicopterX));
        GameObject& module = Module();
        // The stage makes its helicopter a frame after the modules.
        Step(3);
        EXPECT_FALSE(LoadRope(module).ropeCreated);
        EXPECT_FALSE(Bridge(module).ropeCreated);

        PlayerLogic& helicopter = MakeHelicopter({c.helicopterX, 8.f}, RigidbodyType2D::Kinematic);
        StepSeconds(2.0);
        EXPECT_EQ(module.transform().LocalScale().x < 0.f, c.mirrored);
        ASSERT_TRUE(LoadRope(module).ropeCreated);
        ASSERT_TRUE(Bridge(module).ropeCreated);

        // The bridge hangs between its towers, planks sagging a little but holding.
        Rope2D& bridge = RopeOf(Bridge(module));
        EXPECT_GE(bridge.SegmentCount(), 8);
        // Read after the turn, so the midpoint is right for the mirrored case too, where the
        // towers have changed sides.
        float towerA = At(module, "Bridge Tower 1").x, towerB = At(module, "Bridge Tower 2").x;
        Vector3 middle = bridge.Segment(bridge.SegmentCount() / 2)->transform().Position();
        EXPECT_NEAR(middle.x, (towerA + towerB) / 2.f, 0.5f);
        EXPECT_GT(middle.y, 4.f);
        EXPECT_LT(middle.y, 5.1f);

        // The load hangs on its rope over the barge's tank, clear of it.
        EXPECT_TRUE(module.transform().Find("Fuel Load")->gameObject().ActiveSelf());
        Vector3 load = At(module, "Fuel Load"), tank = At(module, "Fuel Barge/Fuel Tank");
        EXPECT_NEAR(load.x, tank.x, 0.2f);
        EXPECT_GT(load.y, tank.y + 0.6f);
        // The barge's mooring chain is strung from the deck.
        EXPECT_GE(module.GetComponentInChildren<SimpleRope>()->SegmentCount(), 2);

        // The mirrored case must start with no helicopter in the scene, or its ropes could be
        // strung before the checks that they are not.
        Destroy(module);
        Destroy(helicopter.gameObject());
        Destroy(*LoadRope(module).chainsHolder);
        Destroy(*Bridge(module).chainsHolder);
        Step();
    }
}

TEST_F(CargoCraneTest, ABlastAtTheLoadsRopeDropsItOntoTheTankWhereItExplodes) {
    GameObject& module = Module();
    MakeHelicopter({-30.f, 8.f}, RigidbodyType2D::Kinematic);
    StepSeconds(3.0);
    ExplodeOnObjectHit& load =
        *module.transform().Find("Fuel Load")->gameObject().GetComponent<ExplodeOnObjectHit>();
    EXPECT_FALSE(load.exploded) << "a load left alone keeps hanging";
    // Counted before the cutting blast, so the check at the end measures the rise alone: from 0 it
    // must reach 2.
    int blasts = Count("Explosion");

    Rope2D& rope = RopeOf(LoadRope(module));
    Make("Hazards/Explosion", rope.Segment(0)->transform().Position().XY() + Vector2{0.f, 0.3f});
    StepSeconds(0.1);
    bool cut = false;
    // Which link gives way is left open; one broken segment anywhere on the rope is enough.
    for (int i = 0; i < rope.SegmentCount(); ++i) cut = cut || rope.Segment(i)->IsBroken();
    EXPECT_TRUE(cut);
    StepSeconds(1.5);
    EXPECT_TRUE(load.exploded) << "it fell onto the tank";
    EXPECT_FALSE(load.gameObject().ActiveSelf());
    EXPECT_EQ(Count("Explosion"), blasts + 2) << "the cutting blast and the load's own";
}

TEST_F(CargoCraneTest, FlyingIntoTheTripZoneDropsTheTrapBallOntoWhatIsBelowIt) {
    GameObject& module = Module();
    Vector3 ballAt = At(module, "Trap Ball");
    // Something soft on the far deck, where the hazard group stands.
    Rigidbody2D& target = Box("Crate", {ballAt.x, 3.65f});
    target.SetGravityScale(1.f);
    GetBurned& burned = target.gameObject().AddComponent<GetBurned>();

    PlayerLogic& helicopter = MakeHelicopter({-10.f, 7.5f}, RigidbodyType2D::Dynamic);
    Rigidbody2D& body = BodyOf(helicopter);
    // Without gravity, and with the velocity set again before each step, the helicopter flies
    // level at 8 units a second into the zone.
    body.SetGravityScale(0.f);
    Rigidbody2D& ball =
        *module.transform().Find("Trap Ball")->gameObject().GetComponent<Rigidbody2D>();
    // The loop below stops 0.5 short of this mark, 1.7 left of the zone's centre: with the zone at
    // x = 0 it ends near -1.7. Up to there the ball must still be held.
    float enteredAt = At(module, "Trip Zone").x - 1.2f;
    while (body.transform().Position().x < enteredAt - 0.5f) {
        body.SetVelocity({8.f, 0.f});
        Step();
        ASSERT_TRUE(ball.IsKinematic()) << "held until something flies in";
    }
    for (int i = 0; i < 30; ++i) {
        body.SetVelocity({8.f, 0.f});
        Step();
    }
    EXPECT_FALSE(ball.IsKinematic());
    StepSeconds(1.0);
    EXPECT_LT(ball.transform().Position().y, ballAt.y - 0.3f);
    // The crate's GetBurned serves as the detector: it shows that the ball burned what it hit,
    // beyond merely falling on it.
    EXPECT_TRUE(burned.isBurned) << "the ball strikes with an explosion's effect";
}

}  // namespace
}  // namespace rotavo::test
