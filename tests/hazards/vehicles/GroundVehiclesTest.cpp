/*
 * Checks how jeeps and tanks react to explosions, how a tank's track animation follows its wheels,
 * and how brakes act on wheel motors. Tests that need a footing lay a static slab first; those
 * that study only wheels hang the vehicle in the air without gravity, so that nothing but the test
 * and the joints acts on the wheels. Explosions are sent as messages straight to the vehicle,
 * which changes its state at once, and later steps show the delayed results.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/HazardTest.h"
#include "hazards/vehicles/Breaks.h"
#include "hazards/vehicles/Jeep.h"
#include "hazards/vehicles/Tank.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo::test {
namespace {

using namespace platform;
using JeepState = Jeep::JeepState;
using BreakState = Breaks::BreakState;

class GroundVehiclesTest : public HazardTest {
protected:
    // A static slab whose top runs through `top`, tilted by `slope` degrees.
    void Ground(Vector2 top, float slope = 0.f) {
        GameObject& ground = GameObject::Create(scene(), "Ground");
        // The box is centred on its position, so it is lowered by half its 0.5 height. Tilted by
        // 10 degrees about that centre, its surface passes about 0.004 above `top` (0.25 / cos 10°
        // = 0.254), which the vehicles tolerate.
        ground.transform().SetPosition(top + Vector2{0.f, -0.25f});
        ground.transform().SetRotation(slope);
        ground.AddComponent<BoxCollider2D>().SetSize({40.f, 0.5f});
    }
    // Everything on the vehicle floats, so its wheels keep the spin they are given.
    static void Weightless(GameObject& vehicle) {
        for (Rigidbody2D* body : vehicle.GetComponentsInChildren<Rigidbody2D>())
            body->SetGravityScale(0.f);
    }
    // Reaches the wheels through the joints, so it sets the spin of the bodies they connect and
    // leaves the chassis alone.
    static void Spin(GameObject& vehicle, float degreesPerSecond) {
        for (WheelJoint2D* joint : vehicle.GetComponents<WheelJoint2D>())
            joint->ConnectedBody()->SetAngularVelocity(degreesPerSecond);
    }
    static bool HasSmoke(const GameObject& vehicle) {
        const auto& children = vehicle.transform().Children();
        return std::any_of(children.begin(), children.end(), [](Transform* child) {
            return child->gameObject().Name() == "BurningWreck";
        });
    }
};

TEST_F(GroundVehiclesTest, AJeepReachedByAnExplosionBlowsUpOnceAFewTenthsLaterAndBurnsOut) {
    Ground({0.f, 0.f});
    GameObject& car = Make("Hazards/Vehicles/Jeep", {0.f, 0.65f});
    Jeep& jeep = *car.GetComponent<Jeep>();
    StepSeconds(1.0);
    EXPECT_EQ(jeep.state, JeepState::IDLE);
    // Taken after a second of settling on the wheels, so the drop onto the slab does not count as
    // movement later.
    float parked = car.transform().Position().x;

    EffectReceiver::Send(car, EffectMessage::EXPLOSION);
    EXPECT_EQ(jeep.state, JeepState::DEAD);
    StepSeconds(0.25);
    EXPECT_EQ(Count("Explosion"), 0);
    // Sent while the first explosion's delay is still running. If it restarted the delay there
    // would be no bang 0.1 s later, and if it started a second one the count would reach 2.
    EffectReceiver::Send(car, EffectMessage::EXPLOSION);
    StepSeconds(0.1);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_TRUE(HasSmoke(car));
    StepSeconds(0.1);
    EXPECT_TRUE(car.GetComponent<Animator>()->IsInState("Burnt"));
    EXPECT_EQ(
        car.transform().Find("Body")->gameObject().GetComponent<SpriteRenderer>()->sprite.Name(),
        "hazards/vehicles/JeepBurnt");

    // Its own blast reaches it too: still one bang, and it stays where it burns.
    StepSeconds(2.0);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_NEAR(car.transform().Position().x, parked, 0.5f);
}

TEST_F(GroundVehiclesTest, TheTankTracksRunAsFastAsItsWheelsTurn) {
    GameObject& vehicle = Make("Hazards/Vehicles/Tank", {0.f, 20.f});
    Weightless(vehicle);
    Tank& tank = *vehicle.GetComponent<Tank>();
    Animator& animator = *vehicle.GetComponent<Animator>();
    SpriteRenderer& track =
        *vehicle.transform().Find("Track")->gameObject().GetComponent<SpriteRenderer>();

    // Returns how many times the track sprite changes in 120 frames at a given spin. At most one
    // change is counted per frame, so this works for spins that move the track on by less than one
    // image a frame.
    auto trackSteps = [&](float spin) {
        Spin(vehicle, spin);
        Step();
        // Confirms that the animator receives the wheels' spin, sign included, before the sprites
        // are counted.
        EXPECT_NEAR(animator.GetFloat("tankWheelAngularVelocity"), spin, 1.f);
        int changes = 0;
        std::string shown = track.sprite.Name();
        for (int frame = 0; frame < 120; ++frame) {
            // The spin is set again each frame, so that whatever slows the wheels cannot add up
            // over the 120 frames.
            Spin(vehicle, spin);
            Step();
            changes += track.sprite.Name() != shown;
            shown = track.sprite.Name();
        }
        return changes;
    };
    EXPECT_EQ(trackSteps(0.f), 0) << "standing tracks stand still";
    int slow = trackSteps(-360.f);
    int fast = trackSteps(-720.f);
    // With too few changes, the comparison with double speed would prove little.
    EXPECT_GT(slow, 5);
    // The counts are whole numbers and a run can begin partway through an image, hence the margin:
    // 10 slow changes allow 18 to 22 fast ones.
    EXPECT_NEAR(fast, 2 * slow, 2);
    EXPECT_NEAR(trackSteps(360.f), slow, 1) << "backwards as fast";
    EXPECT_EQ(tank.wheelJoints.size(), 3u);
}

TEST_F(GroundVehiclesTest, ATankWithoutWheelsReportsStandingTracks) {
    GameObject& vehicle = Make("Hazards/Vehicles/Tank", {0.f, 20.f});
    // The joints are removed and two frames stepped, so the tank has to report a speed of zero
    // with no wheel to read it from.
    for (WheelJoint2D* joint : vehicle.GetComponents<WheelJoint2D>()) Destroy(*joint);
    Step(2);
    EXPECT_EQ(vehicle.GetComponent<Tank>()->WheelAngularVelocity(), 0.f);
    EXPECT_EQ(vehicle.GetComponent<Animator>()->GetFloat("tankWheelAngularVelocity"), 0.f);
}

TEST_F(GroundVehiclesTest, BrakesHoldAVehicleOnASlopeUntilAnExplosionLetsItRoll) {
    Ground({0.f, 0.f}, -10.f);
    GameObject& vehicle = Make("Hazards/Vehicles/BrakedTank", {0.f, 0.7f});
    // The tank is tilted like the slab, so that its wheels meet the ground together.
    vehicle.transform().SetRotation(-10.f);
    Breaks& breaks = *vehicle.GetComponent<Breaks>();
    StepSeconds(1.0);
    // The first second lets the tank settle on its wheels; only drift after that counts against
    // the brakes.
    Vector2 held = vehicle.transform().Position().XY();
    StepSeconds(3.0);
    EXPECT_EQ(breaks.breakState, BreakState::ACTIVE);
    EXPECT_LT((vehicle.transform().Position().XY() - held).Length(), 0.05f);

    EffectReceiver::Send(vehicle, EffectMessage::EXPLOSION);
    EXPECT_EQ(breaks.breakState, BreakState::INACTIVE);
    StepSeconds(3.0);
    // A negative angle tilts the slab clockwise, so downhill is towards positive x.
    EXPECT_GT(vehicle.transform().Position().x - held.x, 1.f) << "rolls down the slope";
    for (WheelJoint2D* joint : vehicle.GetComponents<WheelJoint2D>())
        EXPECT_FALSE(joint->UseMotor());
}

TEST_F(GroundVehiclesTest, AppliedBrakesLetADrivingMotorGoAndKeepAHoldingOne) {
    GameObject& vehicle = Make("Hazards/Vehicles/BrakedJeep", {0.f, 20.f});
    Weightless(vehicle);
    std::vector<WheelJoint2D*> joints = vehicle.GetComponents<WheelJoint2D>();
    ASSERT_EQ(joints.size(), 2u);
    // Two opposite motors with equal torque, so that only the sign of the speed can explain a
    // different result.
    joints[0]->SetMotor({240.f, 3000.f});
    joints[1]->SetMotor({-240.f, 3000.f});
    StepSeconds(0.05);
    Breaks& breaks = *vehicle.GetComponent<Breaks>();
    struct Expected {
        float speed, torque;
    };
    // The motor with positive speed is cut to zero speed and torque, so it no longer pushes. The
    // one with negative speed keeps its settings. Both stay switched on.
    const Expected after[] = {{0.f, 0.f}, {-240.f, 3000.f}};
    for (size_t i = 0; i < joints.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(joints[i]->UseMotor());
        EXPECT_EQ(joints[i]->Motor().motorSpeed, after[i].speed);
        EXPECT_EQ(joints[i]->Motor().maxMotorTorque, after[i].torque);
    }
    // Releasing and applying the brakes shows up in the joints after a short step, so each change
    // is given 0.05 s before it is read.
    breaks.DeactivateBreaks();
    StepSeconds(0.05);
    for (WheelJoint2D* joint : joints) EXPECT_FALSE(joint->UseMotor());
    breaks.ActivateBreaks();
    StepSeconds(0.05);
    for (WheelJoint2D* joint : joints) EXPECT_TRUE(joint->UseMotor());
}

}  // namespace
}  // namespace rotavo::test
