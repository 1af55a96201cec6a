/*
 * Checks how a Rigidbody2D moves, spins, sleeps and trades its pose with its object's transform,
 * by running the simulation in fixed steps and comparing the outcome with values worked out by
 * hand. The tests build their objects through the PhysicsTest helpers, then advance with Step or
 * StepSeconds, or call world->PhysicsStep when an exact number of physics steps matters. Tests
 * that loop over bodies destroy the old one and call Step before the next case, so cases do not
 * disturb each other. The last fixture runs without a physics world and checks that the components
 * then stay inert.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Positive although gravity pulls towards negative y, so a downward velocity is compared with -G *
// t and a fall is taken as start minus end.
constexpr float G = 9.81f;
// The first test expects 50 steps in one second, which makes H 0.02 s; the numbers worked out
// below use that value.
constexpr float H = Time::FIXED_DELTA_TIME;

class BodyTest : public PhysicsTest {};

TEST_F(BodyTest, FreeFallMatchesTheAnalyticValueWithinTheIntegratorsError) {
    Rigidbody2D& body = Body(Object("Stone", {0.f, 100.f}));
    StepSeconds(1.0);
    // Rounded rather than cast directly: a floating-point quotient just below 50 would otherwise
    // be cut to 49.
    int steps = static_cast<int>(std::lround(Time::FixedElapsed() / H));
    ASSERT_EQ(steps, 50);
    float t = steps * H;
    float fallen = 100.f - body.transform().Position().y;
    // Semi-implicit Euler falls g h^2 n (n + 1) / 2: ahead of g t^2 / 2 by g h t / 2.
    EXPECT_NEAR(fallen, G * H * H * steps * (steps + 1) / 2.f, 1e-3f);
    // With 50 steps of 0.02 s the stepped fall is 9.81 * 0.0004 * 1275 = 5.003 and the analytic
    // one 4.905. The gap of 0.098 is just the g h t / 2 allowed here, so the extra 1e-3 is needed
    // for rounding.
    EXPECT_NEAR(fallen, 0.5f * G * t * t, 0.5f * G * H * t + 1e-3f);
    EXPECT_NEAR(body.Velocity().y, -G * t, 1e-3f);
}

// Unity's damping: v <- (v + g s h) / (1 + c h) each step, which settles at g s / c.
TEST_F(BodyTest, GravityScaleAndDragGiveTheDampedFallSpeed) {
    struct Case {
        float gravityScale, drag;
    } cases[] = {{1.f, 0.f}, {1.f, 10.f}, {1.f, 0.75f}, {0.f, 0.f}, {-1.f, 10.f}, {0.5f, 1.f}};
    for (const Case& c : cases) {
        Rigidbody2D& body = Body(Object("Falling", {0.f, 0.f}));
        body.SetGravityScale(c.gravityScale);
        body.SetDrag(c.drag);
        // Calling PhysicsStep directly guarantees exactly 100 steps, the count used as the
        // exponent below.
        for (int i = 0; i < 100; ++i) world->PhysicsStep();
        // The damped formula divides by the drag, so zero drag takes the plain sum 9.81 * 0.02 *
        // 100 = 19.62. Otherwise the recurrence, started from rest, adds up to g s / c * (1 - (1 +
        // c h)^-n). For c = 0.75 that is 13.08 * (1 - 1.015^-100), about 10.13 and still short of
        // its limit, while c = 10 has already settled at 0.981.
        float expected = c.drag == 0.f ? G * c.gravityScale * H * 100.f
                                       : G * c.gravityScale / c.drag *
                                             (1.f - std::pow(1.f + c.drag * H, -100.f));
        // Fall speed is minus y, so the case with gravity scale -1 expects a negative number: that
        // body rises.
        EXPECT_NEAR(-body.Velocity().y, expected, 1e-3f)
            << "scale " << c.gravityScale << " drag " << c.drag;
        Destroy(body.gameObject());
        Step();
    }
}

TEST_F(BodyTest, AngularDragSlowsASpinAndAngularVelocityIsInDegrees) {
    Rigidbody2D& body = Crate("Wheel", {0.f, 0.f});
    body.SetGravityScale(0.f);
    // With gravity and angular drag both off, nothing may change the spin, so one second at 90
    // degrees per second must give a quarter turn.
    body.SetAngularDrag(0.f);
    body.SetAngularVelocity(90.f);
    StepSeconds(1.0);
    EXPECT_NEAR(body.AngularVelocity(), 90.f, 1e-3f);
    EXPECT_NEAR(body.transform().Rotation(), 90.f, 0.5f);
    body.SetAngularDrag(5.f);
    StepSeconds(1.0);
    // If the spin is damped in the same form as linear speed, each step divides it by 1 + 5 * 0.02
    // = 1.1. Fifty steps then leave less than 1 percent, well under the 4.5 degrees per second
    // allowed.
    EXPECT_LT(body.AngularVelocity(), 90.f * 0.05f);
}

// One step of the default continuous force against the same amount as an impulse.
TEST_F(BodyTest, ForcesActForOneStepImpulsesAtOnce) {
    // For a mass of 2, a force of 10 acting over one step gives 10 * 0.02 / 2 = 0.1, while an
    // impulse of 10 is divided by the mass alone and gives 5.
    struct Case {
        ForceMode2D mode;
        float expectedSpeed;
    } cases[] = {{ForceMode2D::Force, 10.f * H / 2.f}, {ForceMode2D::Impulse, 10.f / 2.f}};
    for (const Case& c : cases) {
        Rigidbody2D& body = Body(Object("Sled", {0.f, 0.f}));
        body.SetGravityScale(0.f);
        body.SetMass(2.f);
        body.AddForce({10.f, 0.f}, c.mode);
        world->PhysicsStep();
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
        world->PhysicsStep();  // nothing more is added
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-5f);
        Destroy(body.gameObject());
        Step();
    }
}

TEST_F(BodyTest, ForceAtAPointAndTorqueTurnTheBody) {
    // No step runs in this test. Impulses change the velocities at once, so the checks read them
    // directly while the body stays unrotated at the origin.
    Rigidbody2D& body = Crate("Plank", {0.f, 0.f}, {2.f, 0.2f});
    body.SetGravityScale(0.f);
    // Pushing the right end up turns it counter-clockwise; so does a positive torque.
    body.AddForceAtPosition({0.f, 5.f}, {1.f, 0.f}, ForceMode2D::Impulse);
    EXPECT_GT(body.AngularVelocity(), 0.f);
    EXPECT_NEAR(body.Velocity().y, 5.f / body.Mass(), 1e-4f);
    float spin = body.AngularVelocity();
    // An angular impulse changes the spin by impulse / inertia in radians, hence DEG2RAD. Taking
    // away twice the present spin must leave its opposite: spin - 2 * spin = -spin.
    body.AddTorque(-2.f * spin * DEG2RAD * body.Inertia(), ForceMode2D::Impulse);
    EXPECT_NEAR(body.AngularVelocity(), -spin, 1e-3f);
    // The force is given in the body's own axes. No step has turned the body yet, so its x axis
    // still matches the world's and the whole push shows up in Velocity().x.
    body.AddRelativeForce({1.f, 0.f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.Velocity().x, 1.f / body.Mass(), 1e-4f);
}

TEST_F(BodyTest, MassIsSetOrComesFromDensityAndTheInertiaFollows) {
    Rigidbody2D& body = Crate("Crate", {0.f, 0.f}, {2.f, 1.f});
    EXPECT_FLOAT_EQ(body.Mass(), 1.f);
    // For a 2 x 1 box of mass 1 the formula gives 5 / 12 = 0.4167. Inertia is proportional to
    // mass, so mass 3 has to give 1.25.
    float inertiaAtOne = body.Inertia();
    EXPECT_NEAR(inertiaAtOne, (4.f + 1.f) / 12.f, 1e-4f);  // m (w^2 + h^2) / 12
    body.SetMass(3.f);
    EXPECT_FLOAT_EQ(body.Mass(), 3.f);
    EXPECT_NEAR(body.Inertia(), 3.f * inertiaAtOne, 1e-4f);
    // Auto mass replaces the 3 set above by area times density, 2 * 1 * 5 = 10. The density
    // changes after the switch, and the mass has to follow without a step.
    body.SetUseAutoMass(true);
    body.GetComponent<Collider2D>()->SetDensity(5.f);
    EXPECT_NEAR(body.Mass(), 2.f * 5.f, 1e-4f);

    body.SetCenterOfMass({0.5f, 0.f});
    // The body is unrotated at the origin, so its local and world centres of mass have the same
    // coordinates.
    EXPECT_NEAR(body.WorldCenterOfMass().x, 0.5f, 1e-5f);
    // Resetting returns to the centre derived from the collider, which for a box without an offset
    // is the body's own origin.
    body.ResetCenterOfMass();
    EXPECT_NEAR(body.CenterOfMass().x, 0.f, 1e-5f);
}

TEST_F(BodyTest, ASetInertiaStaysWhenTheCollidersChangeSize) {
    Rigidbody2D& body = Crate("Piece", {0.f, 0.f}, {2.f, 1.f});
    // Shrinking the 2 x 1 box to 0.2 x 0.1 at the same mass would cut a derived inertia to a
    // hundredth, from 0.4167 to 0.0042. Reading 0.5 afterwards therefore shows that the set value
    // outlived the rebuild of the shape.
    body.SetInertia(0.5f);
    body.SetCenterOfMass({0.25f, 0.f});
    body.transform().SetLocalScale({0.1f, 0.1f, 1.f});
    Step();
    EXPECT_NEAR(body.Inertia(), 0.5f, 1e-5f) << "about the centre of mass, wherever it is";
    EXPECT_FLOAT_EQ(body.Mass(), 1.f);
}

TEST_F(BodyTest, ABodyWithASetCentreKeepsSimulatingWhenItsCollidersGo) {
    Rigidbody2D& body = Crate("Rocket", {0.f, 0.f});
    body.SetCenterOfMass({-0.2f, 0.f});
    Step();
    platform::Destroy(*body.GetComponent<Collider2D>());
    Step(2);
    // Without a collider there is no shape to derive an inertia from, so it reads 0, yet the body
    // must keep a mass that gravity can act on.
    EXPECT_FLOAT_EQ(body.Inertia(), 0.f);
    EXPECT_LT(body.Velocity().y, 0.f) << "still falls";
}

TEST_F(BodyTest, FrozenRotationIgnoresTorqueUntilUnfrozen) {
    Rigidbody2D& body = Crate("Bird", {0.f, 0.f});
    body.SetGravityScale(0.f);
    body.SetFreezeRotation(true);
    // A free 1 x 1 box of mass 1 has an inertia of 1 / 6, so this impulse would give it 60 rad/s.
    // While frozen the spin must read exactly 0; the same impulse after unfreezing is the
    // contrast.
    body.AddTorque(10.f, ForceMode2D::Impulse);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.f);
    EXPECT_FLOAT_EQ(body.Mass(), 1.f);
    body.SetFreezeRotation(false);
    body.AddTorque(10.f, ForceMode2D::Impulse);
    StepSeconds(0.2);
    EXPECT_GT(body.AngularVelocity(), 0.f);
    EXPECT_GT(body.transform().Rotation(), 0.f);
}

TEST_F(BodyTest, KinematicAndStaticBodiesIgnoreGravityAndForces) {
    Rigidbody2D& kinematic = Body(Object("Lift", {0.f, 0.f}), RigidbodyType2D::Kinematic);
    Rigidbody2D& fixed = Body(Object("Post", {5.f, 0.f}), RigidbodyType2D::Static);
    // A kinematic body follows its velocity alone: 1 unit per second gives x = 1, and neither
    // gravity nor the upward force moves y. A static body ignores even a velocity set on it, so
    // its position is compared exactly.
    kinematic.SetVelocity({1.f, 0.f});
    kinematic.AddForce({0.f, 1000.f});
    fixed.SetVelocity({1.f, 0.f});
    StepSeconds(1.0);
    EXPECT_NEAR(kinematic.transform().Position().x, 1.f, 1e-3f);
    EXPECT_NEAR(kinematic.transform().Position().y, 0.f, 1e-6f);
    EXPECT_EQ(fixed.transform().Position(), Vector3(5.f, 0.f, 0.f));

    // Once dynamic, the body falls about 1.28 units in 25 steps. The earlier force of 1000 must
    // not have been kept, or it would throw the body upwards now.
    kinematic.SetIsKinematic(false);
    EXPECT_EQ(kinematic.BodyType(), RigidbodyType2D::Dynamic);
    StepSeconds(0.5);
    EXPECT_LT(kinematic.transform().Position().y, -0.5f);
}

TEST_F(BodyTest, MovePositionCarriesAKinematicBodyThereInOneStep) {
    Rigidbody2D& lift = Body(Object("Lift", {0.f, 0.f}), RigidbodyType2D::Kinematic);
    lift.MovePosition({1.f, 1.5f});
    lift.MoveRotation(45.f);
    world->PhysicsStep();
    EXPECT_NEAR(lift.Position().x, 1.f, 1e-4f);
    EXPECT_NEAR(lift.Position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(lift.transform().Rotation(), 45.f, 1e-3f);
    // Reaching x = 1 within one step takes 1 / 0.02 = 50 units per second. That speed must not
    // remain, or the second step would carry the body on to x = 2.
    EXPECT_EQ(lift.Velocity(), Vector2{});
    world->PhysicsStep();
    EXPECT_NEAR(lift.Position().x, 1.f, 1e-4f);
}

TEST_F(BodyTest, RestingBodiesFallAsleepAndWakeWhenPushed) {
    Ground();
    // A 1 x 1 crate centred at 0.5 starts exactly on the ground's top at y = 0, so there is no
    // fall to settle before it can sleep.
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.5f});
    Rigidbody2D& restless = Crate("Restless", {3.f, 0.5f});
    restless.SetSleepMode(RigidbodySleepMode2D::NeverSleep);
    StepSeconds(2.0);
    EXPECT_TRUE(crate.IsSleeping());
    EXPECT_TRUE(restless.IsAwake());
    crate.AddForce({0.f, 100.f}, ForceMode2D::Impulse);
    EXPECT_TRUE(crate.IsAwake());
    // Sleeping also drops the speed the impulse has just given, so the later WakeUp does not send
    // the crate upwards.
    crate.Sleep();
    EXPECT_TRUE(crate.IsSleeping());
    EXPECT_EQ(crate.Velocity(), Vector2{});
    crate.WakeUp();
    EXPECT_TRUE(crate.IsAwake());
}

TEST_F(BodyTest, BodiesDriveTheirObjectsAndTransformMovesTeleportThem) {
    Rigidbody2D& body = Body(Object("Ball", {0.f, 10.f}));
    body.SetGravityScale(0.f);
    body.SetVelocity({1.f, 0.f});
    StepSeconds(1.0);
    EXPECT_NEAR(body.transform().Position().x, 1.f, 1e-3f);

    // Moving the object changes the body's pose but not its velocity, so after the step x is -5 +
    // 1 * 0.02 = -4.98 rather than -5.
    body.transform().SetPosition({-5.f, 3.f, 2.f});
    body.transform().SetRotation(30.f);
    world->PhysicsStep();
    // Teleported, then one step of its own motion; the depth stays the object's.
    EXPECT_NEAR(body.Position().x, -5.f + H, 1e-4f);
    EXPECT_NEAR(body.Position().y, 3.f, 1e-4f);
    EXPECT_NEAR(body.Rotation(), 30.f, 1e-3f);
    EXPECT_FLOAT_EQ(body.transform().Position().z, 2.f);
    EXPECT_NEAR(body.Velocity().x, 1.f, 1e-5f);

    // The opposite direction, with no step between: a position set on the body shows on its
    // object's transform at once.
    body.SetPosition({7.f, 7.f});
    EXPECT_EQ(body.transform().Position().XY(), Vector2(7.f, 7.f));
}

// A step reads only the transforms written since the last one and writes only the objects of
// bodies that moved; what a script moves, however far up the hierarchy, still reaches physics.
TEST_F(BodyTest, StepsSyncOnlyWhatMovedAndLeaveSleepingObjectsAlone) {
    Ground();
    GameObject& holder = Object("Holder", {0.f, 0.f});
    Rigidbody2D& crate = Body(Object("Crate", {0.f, 0.5f}, &holder.transform()));
    Box(crate.gameObject());
    // Object takes world positions even under a parent: the board ends up at x = 20 when its shelf
    // moves from 10 to 20, not at 30.
    GameObject& shelf = Object("Shelf", {10.f, 0.f});
    Box(Object("Board", {10.f, 2.f}, &shelf.transform()), {2.f, 0.2f});
    StepSeconds(2.0);
    ASSERT_TRUE(crate.IsSleeping());

    const std::uint64_t written = crate.transform().LastChange();
    StepSeconds(0.5);
    EXPECT_EQ(crate.transform().LastChange(), written) << "a sleeping body's object was written";
    EXPECT_TRUE(crate.IsSleeping());

    // Moves only the parents. The crate's body has to follow and wake although its own transform
    // was never set, and the board's static collider has to follow without a body.
    holder.transform().SetPosition({3.f, 0.f, 0.f});
    shelf.transform().SetPosition({20.f, 0.f, 0.f});
    world->PhysicsStep();
    EXPECT_NEAR(crate.Position().x, 3.f, 1e-4f);
    EXPECT_NEAR(crate.transform().Position().x, 3.f, 1e-4f);
    EXPECT_TRUE(crate.IsAwake());
    // The first ray meets the board near y = 2.1. The second, at the board's old place, ends at 5
    // - 3.5 = 1.5, past where the board was but above the ground's top at 0, so only a stale
    // collider could be hit.
    RaycastHit2D hit = Physics2D::Raycast({20.f, 5.f}, {0.f, -1.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.transform()->gameObject().Name(), "Board");
    EXPECT_FALSE(Physics2D::Raycast({10.f, 5.f}, {0.f, -1.f}, 3.5f));
}

TEST_F(BodyTest, ANestedBodyKeepsItsOwnMotionWhileItsParentMoves) {
    // A ladder rung under a flying helicopter: both simulate; the child is written after the
    // parent.
    Rigidbody2D& carrier = Body(Object("Carrier", {0.f, 0.f}));
    carrier.SetGravityScale(0.f);
    carrier.SetVelocity({2.f, 0.f});
    GameObject& anchor = Object("Anchor", {0.f, -1.f}, &carrier.transform());
    // The anchor has no body, so the carrier's motion would drag the rung's transform along.
    // Writing the rung's simulated world pose after its parent's undoes that: x stays 0 while the
    // carrier moves 2, and y goes from -2 to -3.
    Rigidbody2D& rung = Body(Object("Rung", {0.f, -2.f}, &anchor.transform()));
    rung.SetGravityScale(0.f);
    rung.SetVelocity({0.f, -1.f});
    StepSeconds(1.0);
    EXPECT_NEAR(carrier.transform().Position().x, 2.f, 1e-3f);
    EXPECT_NEAR(rung.transform().Position().x, 0.f, 1e-3f);
    EXPECT_NEAR(rung.transform().Position().y, -3.f, 1e-3f);
}

TEST_F(BodyTest, ABodyOnADeactivatedObjectStopsSimulatingAndResumesLater) {
    Rigidbody2D& body = Body(Object("Drop", {0.f, 0.f}));
    StepSeconds(0.5);
    Vector3 before = body.transform().Position();
    // About -4.9 after 25 steps. Deactivation has to pause the body, not reset it, so the same
    // speed must be there on reactivation.
    Vector2 velocity = body.Velocity();
    body.gameObject().SetActive(false);
    StepSeconds(1.0);
    EXPECT_EQ(body.transform().Position(), before);
    EXPECT_FALSE(body.IsSimulated());
    body.gameObject().SetActive(true);
    EXPECT_TRUE(body.IsSimulated());
    EXPECT_NEAR(body.Velocity().y, velocity.y, 1e-5f);
    world->PhysicsStep();
    // Gravity is added before the move, so this step drops the body by about 0.102, a little more
    // than the 0.098 its stored speed alone would give.
    EXPECT_LT(body.transform().Position().y, before.y + velocity.y * H + 1e-4f);
}

TEST_F(BodyTest, ColliderWithoutABodyOfItsOwnIsStaticUntilOneIsAdded) {
    // A wreck's fuselage: a child collider of the helicopter, then detached with a body of its own.
    Ground(-10.f);
    Rigidbody2D& helicopter = Crate("Helicopter", {0.f, 0.f});
    helicopter.SetGravityScale(0.f);
    GameObject& fuselage = Object("Body", {2.f, 0.f}, &helicopter.transform());
    BoxCollider2D& hull = Box(fuselage);
    StepSeconds(0.1);
    EXPECT_EQ(hull.AttachedRigidbody(), &helicopter);

    fuselage.transform().SetParent(nullptr);
    // Adding a body to the detached object takes its collider over at once, with no step needed.
    Rigidbody2D& own = Body(fuselage);
    EXPECT_EQ(hull.AttachedRigidbody(), &own);
    EXPECT_FLOAT_EQ(helicopter.Mass(), 1.f);
    StepSeconds(1.0);
    EXPECT_LT(fuselage.transform().Position().y, -3.f);
    EXPECT_NEAR(helicopter.transform().Position().y, 0.f, 1e-4f);

    // Destroying the body leaves the collider behind as a static one, where the object is.
    Destroy(own);
    Step();
    EXPECT_EQ(hull.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(hull.IsSimulated());
    // Both boxes are 1 x 1, so a crate released 2 above the hull falls 1 and rests with its centre
    // 1 above. If the collider had vanished or been left elsewhere, the crate would end up at
    // another height.
    Rigidbody2D& crate = Crate("Crate", fuselage.transform().Position().XY() + Vector2{0.f, 2.f});
    StepSeconds(1.5);
    EXPECT_NEAR(crate.transform().Position().y, fuselage.transform().Position().y + 1.f, 0.02f);
}

TEST_F(BodyTest, ChildCollidersJoinTheParentBodyAndGoBackWhenTheirOwnBodyGoes) {
    Rigidbody2D& raft = Body(Object("Raft", {0.f, 0.f}), RigidbodyType2D::Kinematic);
    GameObject& person = Object("Person", {0.f, 1.f});
    Rigidbody2D& own = Body(person);
    BoxCollider2D& collider = Box(person);
    ASSERT_EQ(collider.AttachedRigidbody(), &own);
    // Saved: the body goes, the person becomes the raft's passenger.
    Destroy(own);
    // Parenting comes after the Destroy but before the Step, so the collider has to pass from its
    // own body to the raft's.
    person.transform().SetParent(&raft.transform());
    Step();
    EXPECT_EQ(collider.AttachedRigidbody(), &raft);
    raft.SetVelocity({1.f, 0.f});
    StepSeconds(1.0);
    EXPECT_NEAR(person.transform().Position().x, 1.f, 0.02f);
    EXPECT_NEAR(collider.Bounds().center.x, person.transform().Position().x, 0.02f);
}

// Starts the engine with no modules, so the components are added, used and destroyed while no
// physics world exists.
class NoWorldTest : public EngineTest {
protected:
    NoWorldTest() : EngineTest(Modules::NONE) {}
};

TEST_F(NoWorldTest, PhysicsComponentsDoNothingWithoutAWorld) {
    GameObject& object = GameObject::Create(scene(), "Alone");
    auto& body = object.AddComponent<Rigidbody2D>();
    auto& box = object.AddComponent<BoxCollider2D>();
    body.AddForce({0.f, 100.f});
    // The velocity can be read back as it was set, but nothing integrates it, so the object stays
    // at the origin. The force above leaves no trace in it either.
    body.SetVelocity({1.f, 0.f});
    Step(10);
    EXPECT_FALSE(body.IsSimulated());
    EXPECT_FALSE(box.IsSimulated());
    EXPECT_EQ(object.transform().Position(), Vector3{});
    EXPECT_EQ(body.Velocity(), Vector2(1.f, 0.f));
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    Destroy(object);
    Step();
}

}  // namespace
}  // namespace rotavo::test
