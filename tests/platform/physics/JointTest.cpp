/*
 * Builds a small scene of bodies and joints for each test, steps the engine for a set time, then
 * compares positions, speeds and joint states with values worked out by hand. A joint is a
 * component on one body's object and ties it to a connected body or, with none set, to a point in
 * the world. Tolerances leave room for the solver's small errors. Where a joint may vanish during
 * a step, a Ref is kept, since it turns false once the joint is gone while a plain reference would
 * dangle.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/JointBreakReceiver.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace rotavo::test {
namespace {

using namespace platform;

class JointTest : public PhysicsTest {
protected:
    // n rungs of length `length` hanging from the world point `top`, each hinged to the one above
    // at their ends, like the helicopter's ladder.
    std::vector<Rigidbody2D*> Chain(int n, Vector2 top, float length) {
        std::vector<Rigidbody2D*> pieces;
        for (int i = 0; i < n; ++i) {
            // Rung i is centred (i + 0.5) lengths below the top: with length 0.25 and top 10, rung
            // 0 sits at 9.875 and rung 1 at 9.625. Neighbouring ends meet exactly, so the hinges
            // start without any pull.
            Rigidbody2D& piece = Crate("Piece" + std::to_string(i),
                                       top - Vector2{0.f, length * (i + 0.5f)}, {0.1f, length});
            auto& hinge = piece.gameObject().AddComponent<HingeJoint2D>();
            hinge.SetAutoConfigureConnectedAnchor(false);
            hinge.SetAnchor({0.f, length / 2.f});
            // The first rung has no body above it, so its connected anchor is a world point; the
            // others use the lower end of the rung above, in that rung's own space.
            hinge.SetConnectedAnchor(i == 0 ? top : Vector2{0.f, -length / 2.f});
            hinge.SetConnectedBody(i == 0 ? nullptr : pieces.back());
            // Added only after the hinge is set up, so that pieces.back() above is still the
            // previous rung.
            pieces.push_back(&piece);
        }
        return pieces;
    }
    // `length` is the unscaled length. TransformPoint applies the piece's scale and rotation, so
    // the result stays right after a piece is shrunk.
    static Vector2 BottomEnd(const Rigidbody2D& piece, float length) {
        return piece.transform().TransformPoint({0.f, -length / 2.f}).XY();
    }
};

TEST_F(JointTest, AHingeChainOfEightHangsStraightAtItsFullLength) {
    const float length = 0.25f;
    auto pieces = Chain(8, {0.f, 10.f}, length);
    // The first steps take the chain's weight up (about 1.5 cm of give); then it holds.
    StepSeconds(0.2);
    // The worst value over all frames is kept, so a chain that bounces or swings fails even if it
    // happens to end in the right place.
    float worstStretch = 0.f, worstSway = 0.f;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        Vector2 bottom = BottomEnd(*pieces.back(), length);
        worstStretch = std::max(worstStretch, std::fabs(bottom.y - (10.f - 8 * length)));
        worstSway = std::max(worstSway, std::fabs(bottom.x));
    }
    EXPECT_LT(worstStretch, 0.01f);
    EXPECT_LT(worstSway, 0.01f);
}

TEST_F(JointTest, ShrinkingThePiecesShortensTheChain) {
    // The winch reels in by scaling its rope pieces: the anchors live in each piece's scaled space.
    const float length = 0.5f;
    auto pieces = Chain(4, {0.f, 10.f}, length);
    StepSeconds(0.5);
    // Only y is halved, so each 0.5 rung becomes 0.25 long. The four together should then reach
    // down to 10 - 4 * 0.25 = 9.
    for (Rigidbody2D* piece : pieces) piece->transform().SetLocalScale({1.f, 0.5f, 1.f});
    StepSeconds(2.0);
    Vector2 bottom = BottomEnd(*pieces.back(), length);
    EXPECT_NEAR(bottom.y, 10.f - 4 * length * 0.5f, 0.02f);
    EXPECT_NEAR(bottom.x, 0.f, 0.02f);
}

// Pushes its body sideways with a constant force every physics step.
class Pusher : public Component {
public:
    float force = 0.f;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->AddForce({force, 0.f}); }
};

// Counts calls instead of setting a flag, so a break reported twice would show up as well.
class BreakListener : public Component, public JointBreakReceiver {
public:
    int breaks = 0;
    void OnJointBreak2D(Joint2D& /*joint*/) override { ++breaks; }
};

TEST_F(JointTest, AFixedJointHoldsBelowItsBreakForceAndBreaksAbove) {
    // The two forces lie on either side of the break force of 5400 set below.
    struct Case {
        float force;
        bool breaks;
    } cases[] = {{5000.f, false}, {6000.f, true}};
    for (const Case& c : cases) {
        Rigidbody2D& person = Crate("Person", {0.f, 0.f});
        // Without gravity the pusher's force is the load on the joint, which keeps the comparison
        // with the break force simple.
        person.SetGravityScale(0.f);
        auto& grip = person.gameObject().AddComponent<FixedJoint2D>();
        grip.SetBreakForce(5400.f);
        auto& listener = person.gameObject().AddComponent<BreakListener>();
        person.gameObject().AddComponent<Pusher>().force = c.force;
        // After the steps the joint may be destroyed, so only this Ref is asked about it, not
        // `grip`.
        Ref<FixedJoint2D> joint = &grip;
        StepSeconds(1.0);
        EXPECT_EQ(!joint, c.breaks) << c.force;
        EXPECT_EQ(listener.breaks, c.breaks ? 1 : 0) << c.force;
        if (c.breaks)
            EXPECT_GT(person.transform().Position().x, 10.f);
        else
            EXPECT_NEAR(person.transform().Position().x, 0.f, 0.01f);
        // Both cases start at the origin, so the first person has to be gone before the next is
        // created there.
        Destroy(person.gameObject());
        Step();
    }
}

TEST_F(JointTest, ABrokenJointStopsAtOnceAndIsGoneTheNextFrame) {
    Rigidbody2D& person = Crate("Person", {0.f, 0.f});
    person.SetGravityScale(0.f);
    auto& grip = person.gameObject().AddComponent<FixedJoint2D>();
    grip.SetBreakForce(10.f);
    Ref<FixedJoint2D> joint = &grip;
    person.AddForce({1000.f, 0.f});
    // Runs the physics alone, not a whole frame. The joint is already broken and out of the
    // simulation but still exists, so `grip` can be read; the full Step below then removes it.
    world->PhysicsStep();
    EXPECT_TRUE(grip.IsBroken());
    EXPECT_FALSE(grip.IsSimulated());
    EXPECT_TRUE(joint);
    Step();
    EXPECT_FALSE(joint);
}

TEST_F(JointTest, AHingeMotorDrivesToItsSpeedAndCanBeReplacedWhileRunning) {
    GameObject& blade = Object("Blade", {0.f, 0.f});
    Rigidbody2D& body = Body(blade);
    Circle(blade, 0.5f);
    body.SetGravityScale(0.f);
    auto& hinge = blade.AddComponent<HingeJoint2D>();
    hinge.SetUseMotor(true);
    hinge.SetMotor({90.f, 1000.f});
    StepSeconds(0.5);
    EXPECT_NEAR(body.AngularVelocity(), 90.f, 0.5f);
    // The hinge has no connected body, so its speed is measured against the world and equals the
    // body's own.
    EXPECT_NEAR(hinge.JointSpeed(), 90.f, 0.5f);
    hinge.SetMotor({-180.f, 1000.f});
    StepSeconds(0.5);
    EXPECT_NEAR(body.AngularVelocity(), -180.f, 0.5f);
    // A broken saw blade: motor with speed 0 and no torque, the blade spins down on its own drag.
    hinge.SetMotor({0.f, 0.f});
    StepSeconds(0.5);
    // With no torque the motor cannot brake: from -180 the blade may lose less than 10 degrees per
    // second in this half second.
    EXPECT_LT(body.AngularVelocity(), -170.f);
    EXPECT_NEAR(body.transform().Position().x, 0.f, 1e-3f);
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    // A plank hinged at its left end, level at first: gravity swings it down (clockwise).
    Rigidbody2D& plank = Crate("Plank", {0.5f, 0.f}, {1.f, 0.1f});
    auto& hinge = plank.gameObject().AddComponent<HingeJoint2D>();
    // The plank is 1 wide and centred at x = 0.5, so this anchor lies on its left end, at the
    // world origin.
    hinge.SetAnchor({-0.5f, 0.f});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-30.f, 30.f});
    StepSeconds(2.0);
    EXPECT_NEAR(hinge.JointAngle(), -30.f, 2.5f);
    EXPECT_EQ(hinge.LimitState(), JointLimitState2D::LowerLimit);
    hinge.SetLimits({-90.f, 30.f});
    // Hanging straight down is both the new lower limit and the plank's natural rest, and the drag
    // calms the swing so that it settles there.
    plank.SetAngularDrag(5.f);
    StepSeconds(4.0);
    EXPECT_NEAR(hinge.JointAngle(), -90.f, 2.5f);
    hinge.SetUseLimits(false);
    EXPECT_EQ(hinge.LimitState(), JointLimitState2D::Inactive);
}

TEST_F(JointTest, ASliderMotorMovesThePistonBetweenItsLimitsAndBack) {
    Rigidbody2D& base = Body(Object("Base", {0.f, 0.f}), RigidbodyType2D::Static);
    Rigidbody2D& piston = Crate("Piston", {0.f, 0.f});
    auto& slider = piston.gameObject().AddComponent<SliderJoint2D>();
    slider.SetConnectedBody(&base);
    // An angle of 90 degrees turns the sliding axis upwards. At 1 unit per second the piston
    // reaches the 0.5 limit after about half of the second stepped below.
    slider.SetAngle(90.f);
    slider.SetUseLimits(true);
    slider.SetLimits({-0.5f, 0.5f});
    slider.SetUseMotor(true);
    slider.SetMotor({1.f, 1000.f});
    StepSeconds(1.0);
    EXPECT_NEAR(piston.transform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(piston.transform().Position().x, 0.f, 1e-3f);
    EXPECT_EQ(slider.LimitState(), JointLimitState2D::UpperLimit);
    JointMotor2D reversed = slider.Motor();
    reversed.motorSpeed = -reversed.motorSpeed;
    slider.SetMotor(reversed);
    // The way back from 0.5 to -0.5 is 1 unit, about 1 second at this speed; the rest is spare
    // time.
    StepSeconds(1.5);
    EXPECT_NEAR(slider.JointTranslation(), -0.5f, 0.01f);
    EXPECT_EQ(slider.LimitState(), JointLimitState2D::LowerLimit);
}

TEST_F(JointTest, AWheelMotorDrivesTheVehicleAndAStoppedMotorBrakes) {
    Ground();
    Rigidbody2D& jeep = Crate("Jeep", {0.f, 1.f}, {2.f, 0.5f});
    std::vector<WheelJoint2D*> axles;
    for (float x : {-0.7f, 0.7f}) {
        GameObject& wheelObject = Object("Wheel", {x, 0.5f});
        Rigidbody2D& wheel = Body(wheelObject);
        Circle(wheelObject, 0.4f).SetFriction(1.f);
        auto& axle = jeep.gameObject().AddComponent<WheelJoint2D>();
        // Relative to the jeep at (0, 1) this is the point (x, 0.5), exactly the wheel's centre,
        // so the axle starts without strain.
        axle.SetAnchor({x, -0.5f});
        axle.SetConnectedBody(&wheel);
        axle.SetUseMotor(true);
        axle.SetMotor({-360.f, 1000.f});  // clockwise: rolls to the right
        axles.push_back(&axle);
    }
    StepSeconds(2.0);
    // One turn per second on a wheel of radius 0.4 gives 2 * pi * 0.4, about 2.5 units per second,
    // or 5 units in 2 seconds. The bounds are lower to allow for getting up to speed.
    EXPECT_GT(jeep.transform().Position().x, 3.f);
    EXPECT_GT(jeep.Velocity().x, 2.f);
    for (WheelJoint2D* axle : axles) {
        EXPECT_NEAR(axle->ConnectedBody()->AngularVelocity(), -360.f, 20.f);
        EXPECT_NEAR(axle->JointSpeed(), -360.f, 20.f);
        // Speed 0 with torque left is a brake, unlike the hinge motor above that has no torque.
        axle->SetMotor({0.f, 1000.f});
    }
    StepSeconds(1.5);
    EXPECT_NEAR(jeep.Velocity().x, 0.f, 0.1f);
    EXPECT_NEAR(axles[0]->JointSpeed(), 0.f, 5.f);
}

TEST_F(JointTest, SpringsSagByTheirStiffnessAndRopesOnlyHoldAtFullLength) {
    // Hanging 1 m under a fixed point: a 2 Hz spring sags g / (2 pi f)^2 more.
    Rigidbody2D& weight = Crate("Weight", {0.f, -1.f}, {0.2f, 0.2f});
    auto& spring = weight.gameObject().AddComponent<SpringJoint2D>();
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({0.f, 0.f});
    spring.SetFrequency(2.f);
    spring.SetDampingRatio(1.f);
    // The distance was never set: it comes from where the weight and the anchor are at the start.
    EXPECT_NEAR(spring.Distance(), 1.f, 1e-4f);
    StepSeconds(3.0);
    float omega = 2.f * PI * 2.f;
    // omega is 4 pi, about 12.57, so the sag is 9.81 / 157.9, about 0.062, and the weight rests
    // near -1.062.
    EXPECT_NEAR(weight.transform().Position().y, -1.f - 9.81f / (omega * omega), 0.01f);

    Rigidbody2D& load = Crate("Load", {5.f, -1.f}, {0.2f, 0.2f});
    auto& rope = load.gameObject().AddComponent<DistanceJoint2D>();
    rope.SetAutoConfigureConnectedAnchor(false);
    rope.SetConnectedAnchor({5.f, 0.f});
    rope.SetMaxDistanceOnly(true);
    load.SetVelocity({0.f, 3.f});  // thrown up: the rope goes slack
    StepSeconds(0.2);
    // Free flight gives -1 + 3 * 0.2 - 9.81 * 0.2 * 0.2 / 2, about -0.6; a stiff rod would have
    // kept the load at -1.
    EXPECT_GT(load.transform().Position().y, -0.8f);
    StepSeconds(2.0);
    EXPECT_NEAR(Vector2::Distance(load.transform().Position().XY(), {5.f, 0.f}), 1.f, 0.01f);
}

TEST_F(JointTest, WithoutAutomaticAnchoringTheAnchorsArePulledTogether) {
    // A person takes the lower end of a rung; the hook pulls a small crate to itself by its centre.
    Rigidbody2D& rung = Body(Object("Rung", {0.f, 5.f}), RigidbodyType2D::Kinematic);
    Box(rung.gameObject(), {1.f, 0.25f});
    Rigidbody2D& person = Crate("Person", {0.4f, 4.2f}, {0.3f, 0.8f});
    auto& grip = person.gameObject().AddComponent<FixedJoint2D>();
    // The grip point starts at (0.4, 4.27) and the rung's lower edge is at (0, 4.875). Automatic
    // anchoring would accept that gap; with it off, the joint has to close it. The rung is
    // kinematic, so the person is the one that moves.
    grip.SetAutoConfigureConnectedAnchor(false);
    grip.SetAnchor({0.f, 0.07f});
    grip.SetConnectedAnchor({0.f, -0.125f});
    grip.SetConnectedBody(&rung);

    Rigidbody2D& hook = Body(Object("Hook", {3.f, 5.f}), RigidbodyType2D::Kinematic);
    Rigidbody2D& crate = Crate("Crate", {3.6f, 5.f}, {0.5f, 0.5f});
    // Here the joint sits on the puller and the crate is the connected body, the reverse of the
    // grip. The crate's centre should end at the hook's anchor, (3, 5 - 0.4).
    auto& hold = hook.gameObject().AddComponent<FixedJoint2D>();
    hold.SetAutoConfigureConnectedAnchor(false);
    hold.SetAnchor({0.f, -0.4f});
    hold.SetConnectedAnchor({0.f, 0.f});
    hold.SetConnectedBody(&crate);
    StepSeconds(1.0);

    Vector2 hand = person.transform().TransformPoint({0.f, 0.07f}).XY();
    EXPECT_NEAR(hand.x, 0.f, 0.01f);
    EXPECT_NEAR(hand.y, 5.f - 0.125f, 0.01f);
    EXPECT_NEAR(crate.transform().Position().x, 3.f, 0.01f);
    EXPECT_NEAR(crate.transform().Position().y, 4.6f, 0.01f);
}

TEST_F(JointTest, ADisabledJointLetsGoAndADestroyedBodyTakesItsJointsAlong) {
    Rigidbody2D& anchor = Body(Object("Anchor", {0.f, 0.f}), RigidbodyType2D::Kinematic);
    Rigidbody2D& hanging = Crate("Hanging", {0.f, -1.f}, {0.2f, 0.2f});
    auto& hinge = hanging.gameObject().AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&anchor);
    StepSeconds(0.5);
    EXPECT_NEAR(hanging.transform().Position().y, -1.f, 0.01f);
    hinge.SetEnabled(false);
    StepSeconds(0.3);
    EXPECT_LT(hanging.transform().Position().y, -1.2f);
    hinge.SetEnabled(true);  // holds again from where it is now
    float y = hanging.transform().Position().y;
    // The fall has given the body speed; clearing it lets the hinge hold from rest at the height
    // just read.
    hanging.SetVelocity({});
    StepSeconds(0.5);
    EXPECT_NEAR(hanging.transform().Position().y, y, 0.01f);

    Ref<HingeJoint2D> joint = &hinge;
    // The hinge belongs to the hanging body, yet it must also go when the body at its other end is
    // destroyed.
    Destroy(anchor.gameObject());
    Step();
    EXPECT_FALSE(joint);
    StepSeconds(0.3);
    EXPECT_LT(hanging.transform().Position().y, y - 0.2f);
    EXPECT_EQ(world->JointCount(), 0);
}

}  // namespace
}  // namespace rotavo::test
