/*
 * Flies drones built from templates in a stepped physics scene and checks their lift, patrol
 * limits, health, death sequence and attached gear. The fixture builds a drone, throws a rock at
 * it and looks for burning smoke; the tests then step time and read the drone's public state. A
 * drone is always stepped at least once before its computed fields, such as the hover force or the
 * original position, are read. Death is checked as a timeline: state, sound and EMP field change
 * at once, while the bang, smoke and fall follow a fraction of a second later.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/HazardTest.h"
#include "hazards/environment/EmpCannon.h"
#include "hazards/scenery/RaycastWindParticles.h"
#include "hazards/vehicles/Drone.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"

namespace rotavo::test {
namespace {

using namespace platform;
using DroneState = Drone::DroneState;

class DroneTest : public HazardTest {
protected:
    Drone& MakeDrone(std::string_view templatePath, Vector2 position) {
        return *Make(templatePath, position).GetComponent<Drone>();
    }
    // A rock thrown at the drone from its left.
    Rigidbody2D& Throw(const Drone& drone, bool trigger = false) {
        // The rock starts 1.5 units to the left and flies at 12 units a second, so it needs about
        // 0.125 s to reach the drone's centre. Callers must step at least that long before they
        // look for an effect.
        Vector2 at = drone.transform().Position().XY() + Vector2{-1.5f, 0.f};
        Rigidbody2D& rock = Box("Rock", at, {0.3f, 0.3f});
        rock.GetComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        rock.SetVelocity({12.f, 0.f});
        return rock;
    }
    // Looks at direct children only, so the smoke must be parented to the drone itself to be
    // found.
    static bool HasSmoke(const Drone& drone) {
        const auto& children = drone.transform().Children();
        return std::any_of(children.begin(), children.end(), [](Transform* child) {
            return child->gameObject().Name() == "BurningWreck";
        });
    }
};

TEST_F(DroneTest, ItsLiftCancelsTheWeightOfEveryBodyItCarries) {
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        // Both drones live in the same scene, 40 units apart, so the first cannot disturb the
        // second.
        Drone& drone = MakeDrone("Hazards/Vehicles/Drone", {vertical ? -20.f : 20.f, 50.f});
        drone.vertical = vertical;
        // The camera is a child with a body of its own. The expected weight counts its 0.5 within
        // the 2.5 total, so lift worked out from the drone's own body alone would fail here.
        GameObject& camera = GameObject::Create(scene(), "Camera", &drone.transform());
        camera.AddComponent<Rigidbody2D>().SetMass(0.5f);
        Step();
        const float weight = 2.5f * -Physics2D::Gravity().y;
        if (vertical) {
            EXPECT_FLOAT_EQ(drone.hoverForce.y, Drone::RISE_FACTOR * weight) << "it sets off up";
            EXPECT_FLOAT_EQ(drone.hoverForce.x, 0.f);
        } else {
            EXPECT_FLOAT_EQ(drone.hoverForce.y, weight);
            EXPECT_FLOAT_EQ(drone.hoverForce.x, Drone::SIDEWAYS_PUSH) << "it sets off right";
        }
    }
}

TEST_F(DroneTest, ASidewaysPatrolHoldsItsHeight) {
    Drone& drone = MakeDrone("Hazards/Vehicles/DroneHorizontal", {0.f, 10.f});
    Step();
    for (int second = 0; second < 12; ++second) {
        StepSeconds(1.0);
        EXPECT_NEAR(drone.transform().Position().y, 10.f, 1e-3f) << "after " << second + 1 << " s";
    }
}

TEST_F(DroneTest, ItTurnsBeyondEachLimitAtMostOnceASecondAndKeepsItsSpeed) {
    struct Case {
        const char* templatePath;
        bool vertical;
    };
    for (const Case& c :
         {Case{"Hazards/Vehicles/Drone", true}, Case{"Hazards/Vehicles/DroneHorizontal", false}}) {
        SCOPED_TRACE(c.templatePath);
        Drone& drone = MakeDrone(c.templatePath, {c.vertical ? -30.f : 30.f, 20.f});
        Step();
        // Projects a vector onto the patrol axis, so one set of checks serves both directions: y
        // for the vertical drone, x for the horizontal one.
        auto along = [&](Vector2 v) { return c.vertical ? v.y : v.x; };
        const float origin = along(drone.originalPosition);
        // The limits are offsets from the starting point, not world positions. A drone that starts
        // at 20 with a maximum offset of 3 would turn above 23.
        const float upper = origin + along(drone.maxPosition);
        const float lower = origin + along(drone.minPosition);

        std::vector<double> turns;
        float highest = origin, lowest = origin;
        Vector2 force = drone.hoverForce;
        double start = Time::Elapsed();
        while (Time::Elapsed() - start < 24.0) {
            Step();
            float at = along(drone.transform().Position().XY());
            highest = std::max(highest, at);
            lowest = std::min(lowest, at);
            // Capped before each physics step, so it may exceed the cap by one step's gain.
            const Rigidbody2D& body = *drone.GetComponent<Rigidbody2D>();
            // Lift plus weight is the net force, and net / mass * step time is the speed one
            // physics step can add. A net force of 4 on a mass of 2 with a 0.02 s step allows 0.04
            // over the cap.
            Vector2 net = drone.hoverForce + body.Mass() * Physics2D::Gravity();
            float slack = net.Length() / body.Mass() * Time::FixedDeltaTime() + 1e-3f;
            EXPECT_LE(body.Velocity().Length(), drone.maxSpeed + slack);
            // A changed hover force is how a turn is recognised. The speed check above runs every
            // frame, the checks below only in the frame of a turn.
            if (drone.hoverForce == force) continue;
            bool heading = along(drone.hoverForce) > along(force);
            // Heading back up (or right) only from below the lower limit, and the other way round.
            if (heading) {
                EXPECT_LT(at, lower);
            } else {
                EXPECT_GT(at, upper);
            }
            // The first turn has no earlier one to be measured against.
            if (!turns.empty()) {
                EXPECT_GE(Time::Elapsed() - turns.back(), 1.0);
            }
            turns.push_back(Time::Elapsed());
            force = drone.hoverForce;
        }
        EXPECT_GE(turns.size(), 4u) << "it keeps patrolling";
        EXPECT_GT(highest, upper);
        EXPECT_LT(lowest, lower);
        // The drone has to overshoot a limit before it turns, so both extremes must lie past the
        // limits, but by less than one unit.
        EXPECT_LT(highest, upper + 1.f) << "it does not run away";
        EXPECT_GT(lowest, lower - 1.f);
        EXPECT_EQ(drone.state, DroneState::IDLE);
    }
}

TEST_F(DroneTest, ItSurvivesOneKnockDiesOnTheSecondAndIgnoresTriggerZones) {
    Drone& drone = MakeDrone("Hazards/Vehicles/DroneHorizontal", {0.f, 10.f});
    Step();
    // Each rock is cleared away after its throw, so none comes back for a second go.
    auto knock = [&](bool trigger) {
        // The 0.4 s wait gives the rock three times the 0.125 s it needs to arrive.
        Rigidbody2D& rock = Throw(drone, trigger);
        StepSeconds(0.4);
        Destroy(rock.gameObject());
        Step();
    };
    // The trigger goes first, while health is still at its full 2. Each solid rock then takes one
    // point, and the second one kills.
    knock(true);
    EXPECT_EQ(drone.health, 2) << "a trigger zone passing through";
    knock(false);
    EXPECT_EQ(drone.health, 1);
    EXPECT_EQ(drone.state, DroneState::IDLE);
    knock(false);
    EXPECT_EQ(drone.state, DroneState::DEAD);
}

TEST_F(DroneTest, AnExplosionKillsItAtOnceSilencesItsGearAndItBlowsUpOnceThenFallsBurning) {
    Drone& drone = MakeDrone("Hazards/Vehicles/Drone", {0.f, 10.f});
    AudioSource& rotors = *drone.GetComponent<AudioSource>();
    StepSeconds(1.0);
    ASSERT_TRUE(rotors.IsPlaying());
    EffectReceiver::Send(drone.gameObject(), EffectMessage::EXPLOSION);
    // This rock arrives about 0.125 s later, when the drone is already dead but has not blown up,
    // so it must not bring on a second bang.
    Throw(drone);  // and a knock in the same moment
    EXPECT_EQ(drone.state, DroneState::DEAD);
    EXPECT_FALSE(rotors.IsPlaying()) << "its hum stops before the bang";

    // No bang at 0.25 s and exactly one at 0.35 s pins the delay between those two times.
    StepSeconds(0.25);
    EXPECT_EQ(Count("Explosion"), 0);
    EXPECT_FALSE(HasSmoke(drone));
    float height = drone.transform().Position().y;
    StepSeconds(0.1);
    EXPECT_EQ(Count("Explosion"), 1);
    EXPECT_TRUE(HasSmoke(drone));
    EXPECT_EQ(drone.hoverForce, Vector2{});
    StepSeconds(0.1);
    EXPECT_TRUE(drone.GetComponent<Animator>()->IsInState("Dead"));

    // A wreck hit by another explosion must neither blow up again nor lose its smoke.
    EffectReceiver::Send(drone.gameObject(), EffectMessage::EXPLOSION);
    StepSeconds(1.0);
    EXPECT_EQ(Count("Explosion"), 1) << "it blows up once";
    EXPECT_LT(drone.transform().Position().y, height - 1.f) << "it falls";
    EXPECT_TRUE(HasSmoke(drone));
}

TEST_F(DroneTest, ItsEmpFieldStopsTheMomentItDiesAndItsRotorDustWithTheBang) {
    Drone& drone = MakeDrone("Hazards/Vehicles/EmpDrone", {0.f, 10.f});
    EmpCannon& cannon = *drone.gameObject().GetComponentInChildren<EmpCannon>();
    RaycastWindParticles& dust = *drone.gameObject().GetComponentInChildren<RaycastWindParticles>();
    StepSeconds(1.0);
    ASSERT_NE(cannon.state, EmpCannon::EmpCannonState::DISABLED);

    // With one point of health left, a single rock is fatal, which tests death by collision rather
    // than by an explosion message.
    drone.health = 1;
    Throw(drone);  // a knock, not a blast, kills it
    while (drone.state != DroneState::DEAD && Time::Elapsed() < 3.0) Step();
    // The loop above also ends when the clock reaches 3 s, so a drone that survives fails here
    // instead of hanging the test.
    ASSERT_EQ(drone.state, DroneState::DEAD);
    EXPECT_EQ(cannon.state, EmpCannon::EmpCannonState::DISABLED);
    // At the moment of death the dust still blows. It has to be off 0.4 s later, once the bang has
    // happened.
    EXPECT_GT(dust.emissionRate, 0.f);

    StepSeconds(0.4);
    EXPECT_EQ(dust.emissionRate, 0.f);
    // A long wait shows that the dead drone's cannon does not switch itself back on.
    StepSeconds(5.0);
    EXPECT_EQ(cannon.state, EmpCannon::EmpCannonState::DISABLED) << "off for good";
}

}  // namespace
}  // namespace rotavo::test
