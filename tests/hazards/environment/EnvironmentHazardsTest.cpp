/*
 * Runs the environment hazards from their templates and checks when each changes state and what it
 * does to nearby objects. Most tests step up to just before a change, look, and step just past it;
 * others let a helper measure how long a condition takes to come true. The helicopter is held in
 * place or freed from gravity where a hazard would otherwise lose it. Tolerances follow from frame
 * and physics step length, as states change only on those steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/EffectReceiver.h"
#include "hazards/HazardTest.h"
#include "hazards/environment/EmpCannon.h"
#include "hazards/environment/FlameLeak.h"
#include "hazards/environment/LavaBall.h"
#include "hazards/environment/Lightning.h"
#include "hazards/environment/OilSpiller.h"
#include "hazards/environment/PistonCrusher.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo::test {
namespace {

using namespace platform;
using LavaState = LavaBall::LavaBallState;
using EmpState = EmpCannon::EmpCannonState;
using PlayerState = PlayerLogic::PlayerState;

// A change is noticed up to one frame late, about 16.7 ms; the extra millisecond absorbs rounding.
constexpr double FRAME = 1.0 / 60.0 + 1e-3;

// Writes down the effect messages its object receives.
class MessageLog : public Component, public EffectReceiver {
public:
    // Messages are kept in order and with repeats, so comparing the whole list also shows an
    // effect that arrives twice.
    void ApplyExplosionEffect() override { messages.push_back("explosion"); }
    void ApplyBurnedEffect() override { messages.push_back("burned"); }
    std::vector<std::string> messages;
};

class EnvironmentHazardsTest : public HazardTest {
protected:
    // Keeps the helicopter where the test wants it, whatever pushes it.
    static void Hold(PlayerLogic& helicopter, Vector2 at = {3.f, 0.f}) {
        BodyOf(helicopter).SetPosition(at);
        BodyOf(helicopter).SetVelocity({});
    }
    // Steps frame by frame until the condition holds or the time is up; the seconds it took.
    template <class Condition>
    double Until(Condition&& condition, double limit) {
        // The condition is tested before each step, so one that already holds takes no time. On a
        // timeout the result is about the limit, which the callers' checks then reject. Conditions
        // may also act, such as holding the helicopter in place every frame.
        double start = Time::Elapsed();
        while (!condition() && Time::Elapsed() - start < limit) Step();
        return Time::Elapsed() - start;
    }
};

TEST_F(EnvironmentHazardsTest, ALavaBallSwellsTremblingBurstsUpwardsAndShrinksAway) {
    GameObject& object = Make("Hazards/Environment/LavaBall", {0.f, 20.f});
    LavaBall& ball = *object.GetComponent<LavaBall>();
    // This reference turns false once the object is destroyed, so it can be tested after the ball
    // is gone.
    Ref<GameObject> alive = &object;
    Step();
    EXPECT_LT(object.transform().LocalScale().x, 0.3f) << "starts at 0.1";
    StepSeconds(1.0);
    float half = object.transform().LocalScale().x;
    EXPECT_GT(half, 1.f);
    EXPECT_LT(half, 5.f);
    EXPECT_LE(std::abs(object.transform().Position().x), 0.1f + 1e-4f) << "trembles in place";
    EXPECT_LE(std::abs(object.transform().Position().y - 20.f), 0.1f + 1e-4f);

    // The second already stepped is added, since the helper measures only from its own start.
    double burst = 1.0 + Until([&] { return ball.state == LavaState::FIRING; }, 2.0);
    EXPECT_NEAR(burst, 2.0, 0.05);
    EXPECT_NEAR(object.transform().LocalScale().x, 5.f, 1e-3f);
    EXPECT_FLOAT_EQ(ball.fireForce.y, 50000.f);
    EXPECT_LE(std::abs(ball.fireForce.x), 25000.f) << "at most half sideways";
    // The upward force lasts a quarter of a second, after which the ball flies on by itself.
    double pushed = Until([&] { return ball.state == LavaState::IDLE; }, 1.0);
    EXPECT_NEAR(pushed, 0.25, 0.05);
    EXPECT_GT(object.GetComponent<Rigidbody2D>()->Velocity().y, 5.f) << "thrown upwards";

    StepSeconds(4.9);  // 5.15 s after the burst
    EXPECT_NEAR(object.transform().LocalScale().x, 5.f, 1e-3f) << "not shrinking yet";
    StepSeconds(0.3);
    EXPECT_LT(object.transform().LocalScale().x, 5.f) << "shrinking from 5.25 s";
    // Shrinking starts at 5.25 s and takes about five seconds, so the ball still exists at 10.05 s
    // and is gone by 10.35 s.
    StepSeconds(4.6);  // 10.05 s after the burst
    EXPECT_TRUE(alive);
    StepSeconds(0.3);
    EXPECT_FALSE(alive) << "gone once shrunk";
}

TEST_F(EnvironmentHazardsTest, AnEmpFieldStallsOnlyVulnerableModelsWhileItFires) {
    struct Case {
        const char* model;
        bool stalls;
    };
    for (Case c : {Case{"starter", true}, Case{"balloon", false}}) {
        // The model is chosen before the helicopter is made, so each case gets its own kind.
        SelectModel(c.model);
        GameObject& cannon = Make("Hazards/Environment/EmpCannon", {0.f, 0.f});
        EmpCannon& field = *cannon.GetComponentInChildren<EmpCannon>();
        PlayerLogic& helicopter = MakeHelicopter({1.f, 2.f});
        // Without gravity the helicopter stays beside the cannon through the three seconds of
        // waiting.
        BodyOf(helicopter).SetGravityScale(0.f);
        // The cannon idles for 3 s and fires for 1.5 s. The checks fall at 2.9, 3.1, 3.2 and 4.6
        // s, on either side of both changes.
        StepSeconds(2.9);
        EXPECT_EQ(field.state, EmpState::IDLE);
        EXPECT_NE(helicopter.state, PlayerState::STALLING) << "nothing while idle";
        for (Lightning* bolt : cannon.GetComponentsInChildren<Lightning>())
            EXPECT_EQ(bolt->state, Lightning::LightningState::OFF);
        StepSeconds(0.2);
        ASSERT_EQ(field.state, EmpState::FIRING) << c.model;
        for (Lightning* bolt : cannon.GetComponentsInChildren<Lightning>())
            EXPECT_EQ(bolt->state, Lightning::LightningState::ON);
        StepSeconds(0.1);
        EXPECT_EQ(helicopter.state == PlayerState::STALLING, c.stalls) << c.model;
        StepSeconds(1.4);
        EXPECT_EQ(field.state, EmpState::IDLE) << "a field lasts 1.5 s";
        Destroy(cannon);
        Destroy(helicopter.gameObject());
        Step();
    }
}

TEST_F(EnvironmentHazardsTest, AnEmpCannonDisabledWhileFiringGoesSilentForGood) {
    GameObject& cannon = Make("Hazards/Environment/EmpCannon", {0.f, 0.f});
    EmpCannon& field = *cannon.GetComponentInChildren<EmpCannon>();
    StepSeconds(3.2);
    ASSERT_EQ(field.state, EmpState::FIRING);
    AudioSource& zap = *field.GetComponent<AudioSource>();
    EXPECT_TRUE(zap.IsPlaying());
    field.Disabled();
    EXPECT_FALSE(zap.IsPlaying());
    // More than two full cycles of 4.5 s, so a cannon that could recover would have fired again.
    StepSeconds(10.0);
    EXPECT_EQ(field.state, EmpState::DISABLED);
    // Inactive objects are included, otherwise bolts that had been switched off would be skipped
    // and the check could pass without looking at them.
    for (Lightning* bolt : cannon.GetComponentsInChildren<Lightning>(Inactive::Include))
        EXPECT_EQ(bolt->state, Lightning::LightningState::OFF);
}

TEST_F(EnvironmentHazardsTest, ABoltFlickersEveryOtherFrameFromAFixedRoot) {
    GameObject& object = Make("Hazards/Environment/Lightning", {2.f, 1.f});
    Lightning& bolt = *object.GetComponent<Lightning>();
    LineRenderer& line = *object.GetComponent<LineRenderer>();
    Step(2);
    bool shown = line.Enabled();
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        // The line must flip between shown and hidden in every single frame.
        EXPECT_NE(line.Enabled(), shown);
        shown = line.Enabled();
    }
    ASSERT_EQ(line.PositionCount(), bolt.angles);
    EXPECT_EQ(line.positions[0], Vector3(2.f, 1.f, 0.f) + bolt.start) << "the root stays put";
    // The length is divided by the number of points, not by the gaps between them, so the last
    // point stops one step short of the end. With ten points it would stand at nine tenths of the
    // length.
    float step = (bolt.end - bolt.start).Length() / static_cast<float>(bolt.angles);
    for (int j = 1; j < bolt.angles; ++j) {
        // The expected points climb straight up from the root, and each may stray from there by at
        // most maxRange on either axis.
        Vector3 straight = Vector3(2.f, 1.f, 0.f) + bolt.start + Vector3(0.f, step * j, 0.f);
        EXPECT_LE(std::abs(line.positions[j].x - straight.x), bolt.maxRange + 1e-4f);
        EXPECT_LE(std::abs(line.positions[j].y - straight.y), bolt.maxRange + 1e-4f);
    }
    bolt.state = Lightning::LightningState::OFF;
    Step(3);
    EXPECT_FALSE(line.Enabled());
}

TEST_F(EnvironmentHazardsTest,
       AFlameBurnsFromHalfASecondIntoEachJetAndHurtsTheHelicopterOncePerJet) {
    GameObject& leak = Make("Hazards/Environment/FlameLeak", {0.f, 0.f});
    FlameLeak& flame = *leak.GetComponentInChildren<FlameLeak>();
    flame.startRotation = flame.endRotation = 0.f;  // a steady jet along +x
    PlayerLogic& helicopter = TwoPartHelicopter({3.f, 0.f});
    // Enough health to live through the hits of two jets.
    helicopter.health = 10;
    Step();
    int full = helicopter.health;
    Collider2D& zone = *flame.collider;

    double idle = Until(
        [&] {
            // The helicopter is put back every frame, so it sits in the jet's path when the flame
            // comes.
            Hold(helicopter);
            return flame.state == FlameLeak::FlameLeakState::SPEWING;
        },
        3.0);
    EXPECT_NEAR(idle, 2.0, FRAME);
    EXPECT_TRUE(flame.particles->IsPlaying());
    // The particles start at once, but the hurting zone is enabled only half a second later.
    double lit = Until([&] { return zone.Enabled(); }, 2.0);
    EXPECT_NEAR(lit, 0.5, FRAME);
    double out = Until(
        [&] {
            Hold(helicopter);
            return !zone.Enabled();
        },
        2.0);
    // The zone is on for another half second, so a whole jet lasts one second.
    EXPECT_NEAR(out, 0.5, FRAME);
    EXPECT_EQ(flame.state, FlameLeak::FlameLeakState::IDLE);
    EXPECT_FALSE(flame.particles->IsPlaying());
    EXPECT_EQ(helicopter.health, full - 1) << "once per jet, however long it stays";
    // Two seconds of idling plus the half second before the zone lights. Two state changes lie in
    // between, hence twice the tolerance.
    double next = Until(
        [&] {
            Hold(helicopter);
            return zone.Enabled();
        },
        3.0);
    EXPECT_NEAR(next, 2.5, 2 * FRAME);
    StepSeconds(0.5);
    EXPECT_EQ(helicopter.health, full - 2) << "and again in the next";
}

TEST_F(EnvironmentHazardsTest, FlamesHitEverythingThatEntersSmokeBlackensOnlyBodies) {
    GameObject& leak = Make("Hazards/Environment/FlameLeak", {0.f, 0.f});
    FlameLeak& flame = *leak.GetComponentInChildren<FlameLeak>();
    flame.startRotation = flame.endRotation = 0.f;
    Make("Hazards/Environment/SmokeStack", {0.f, -10.f});
    struct Case {
        Vector2 at;
        bool body;
        std::vector<std::string> expected;
    };
    // The first two things stand in the jet, half a unit to either side of its axis; the other two
    // are 3.5 units above the stack. Each pair has one thing with its own body and one without.
    const Case cases[] = {
        {{3.f, 0.5f}, true, {"explosion"}},
        {{3.f, -0.5f}, false, {"explosion"}},
        {{0.f, -6.5f}, true, {"burned"}},
        {{0.6f, -6.5f}, false, {}},
    };
    std::vector<MessageLog*> logs;
    for (const Case& c : cases) {
        // Without a body of its own: a part of a body held by its parent.
        Rigidbody2D& holder = Box("Holder", c.at, {0.1f, 0.1f});
        // For a part, the log and a larger collider sit on a child object, while the body stays on
        // the parent.
        GameObject& thing =
            c.body ? holder.gameObject() : GameObject::Create(scene(), "Part", &holder.transform());
        if (!c.body) thing.AddComponent<BoxCollider2D>().SetSize({0.3f, 0.3f});
        logs.push_back(&thing.AddComponent<MessageLog>());
    }
    // The zone is lit from 2.5 to 3 s and next at about 5.5 s, so exactly one jet passes.
    StepSeconds(3.2);  // through the first jet, lit long after the things fell asleep
    // The logs were added in the order of the cases, so an index matches both. Comparing whole
    // lists demands a single message, or none for the part in the smoke.
    for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->messages, cases[i].expected) << i;
}

TEST_F(EnvironmentHazardsTest, PistonsTurnAfterTheStartDelayAndThenEveryFourSeconds) {
    GameObject& crusher = Make("Hazards/Environment/PistonCrusher", {0.f, 10.f});
    // Set before the first frame, so the crusher starts with this delay.
    crusher.GetComponent<PistonCrusher>()->startDelay = 1.f;
    SliderJoint2D& piston = *crusher.GetComponentInChildren<SliderJoint2D>();
    float speed = piston.Motor().motorSpeed;
    std::vector<double> turns;
    double start = Time::Elapsed();
    while (Time::Elapsed() - start < 10.0) {
        Step();
        // A turn shows as the motor speed changing sign at the same size.
        if (piston.Motor().motorSpeed != speed) {
            EXPECT_FLOAT_EQ(piston.Motor().motorSpeed, -speed);
            speed = piston.Motor().motorSpeed;
            turns.push_back(Time::Elapsed() - start);
        }
    }
    // Turns fall due at 1, 5 and 9 s; the next would come at 13 s, after the ten seconds watched.
    ASSERT_EQ(turns.size(), 3u);
    // Each state runs over by up to a physics step.
    const double STEPS = 0.025;
    // Overruns add up from state to state, so the allowance grows from 0.05 to 0.1 and 0.15 s.
    EXPECT_NEAR(turns[0], 1.0, 2 * STEPS);
    EXPECT_NEAR(turns[1], 5.0, 4 * STEPS);
    EXPECT_NEAR(turns[2], 9.0, 6 * STEPS);
}

TEST_F(EnvironmentHazardsTest, TheOilGushOfASpillerStallsTheHelicopterBelowIt) {
    GameObject& spiller = Make("Hazards/Environment/OilSpiller", {0.f, 4.f});
    Vector2 nozzle = spiller.transform().Find("Gush")->Position().XY();
    // Placed at the nozzle's own x, so the oil falls straight onto it.
    PlayerLogic& helicopter = MakeHelicopter({nozzle.x, 0.f});
    helicopter.gameObject().SetLayer(Layers::NameToLayer("Player"));
    // Just short of the release, so neither oil nor stalling may show yet.
    StepSeconds(4.9);
    EXPECT_NE(helicopter.state, PlayerState::STALLING) << "the drop is still gathering";
    ParticleEmitter& gush = *spiller.GetComponent<OilSpiller>()->oilSpawningParticle;
    EXPECT_FALSE(gush.IsAlive());
    double hit = Until([&] { return helicopter.state == PlayerState::STALLING; }, 2.0);
    EXPECT_LT(hit, 1.5) << "stalled by the falling oil";
    EXPECT_GT(gush.ParticleCount(), 0);
    // The helicopter was placed at height 0, so a drop below -0.6 would have passed through it.
    // Positions are converted to world space before comparing.
    for (const auto& p : gush.Particles())
        EXPECT_GT(gush.WorldPosition(p).y, -0.6f) << "no oil gets through the helicopter";
}

}  // namespace
}  // namespace rotavo::test
