/*
 * Checks the forces, height limits, sound and state changes of a flying helicopter. Dynamic bodies
 * are used where forces are measured, kinematic ones where the height has to stay put. The state
 * decides the force: it hovers when spawned or idle, steers when moving and falls when stalling.
 * The altitude warning is a separate object that follows the helicopter with a text line and two
 * looping sounds. Model settings and templates are set before the first frame, since the forces
 * are worked out from them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "helicopter/AltitudeWarning.h"
#include "helicopter/HelicopterTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/localization/Localization.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/RotavoModel.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = PlayerLogic::PlayerState;
using Alert = AltitudeWarning::AltitudeWarningState;

class FlightModelTest : public HelicopterTest {
protected:
    // The velocity a helicopter gains over the next physics steps, per step.
    float VerticalGainPerStep(PlayerLogic& helicopter, int frames) {
        float before = BodyOf(helicopter).Velocity().y;
        // The steps are counted from the physics clock because frames and physics steps need not
        // match one to one. Rounding removes the floating-point error of the division.
        double start = Time::FixedElapsed();
        Step(frames);
        int steps = static_cast<int>(std::lround((Time::FixedElapsed() - start) / STEP));
        EXPECT_GT(steps, 0);
        return (BodyOf(helicopter).Velocity().y - before) / static_cast<float>(steps);
    }

    AltitudeWarning& MakeAltitudeWarning() {
        GameObject& display = GameObject::Create(scene(), "Altitude");
        // Sounds and text line are added before the warning component, so they are there for it to
        // find. Nothing plays on awake, so a playing source was started by the warning.
        for (const char* clip : {"AltitudeBeep", "StallAlarm"}) {
            AudioSource& source = display.AddComponent<AudioSource>();
            source.clip.SetName(clip);
            source.playOnAwake = false;
            source.loop = true;
        }
        GameObject::Create(scene(), "Line", &display.transform()).AddComponent<ui::Text>();
        return display.AddComponent<AltitudeWarning>();
    }
};

TEST_F(FlightModelTest, HoverCancelsTheWeightOfTheWholeHelicopterItsChildrenIncluded) {
    PlayerLogic& helicopter = MakeHelicopter({0.f, 2.f}, RigidbodyType2D::Dynamic, 1.2f);
    // A rung hanging from the helicopter: its weight is the helicopter's to carry.
    GameObject& rung = GameObject::Create(scene(), "Rung", &helicopter.transform());
    rung.transform().SetLocalPosition({0.f, -0.6f});
    rung.AddComponent<Rigidbody2D>().SetMass(0.6f);
    rung.AddComponent<FixedJoint2D>().SetConnectedBody(helicopter.RigidBody());
    Step();

    auto& controls = SchemeOf(helicopter);
    EXPECT_FLOAT_EQ(controls.hoverForce.x, 0.f);
    // 1.2 for the helicopter and 0.6 for the rung make 1.8. With its own mass alone it would
    // slowly sink under the rung's weight.
    EXPECT_NEAR(controls.hoverForce.y, 1.8f * G, 1e-4f);
    // Two seconds give even a small imbalance time to show up as drift. The rung should end at 2 -
    // 0.6 = 1.4.
    StepSeconds(2.0);
    EXPECT_EQ(helicopter.state, State::SPAWNED);
    EXPECT_NEAR(helicopter.transform().Position().y, 2.f, 1e-3f);
    EXPECT_NEAR(rung.transform().Position().y, 1.4f, 1e-3f);
}

struct EngineCase {
    int baseEnginePower;
    int power;  // the selected model's engine level
    const char* templateModel;
    float enginerPowerRatio;
    int expectedLevels;  // engine levels in the force
};

class SteeringForceTest : public FlightModelTest,
                          public ::testing::WithParamInterface<EngineCase> {};

TEST_P(SteeringForceTest, EachEngineLevelAddsTheRatioTimesTheMass) {
    const EngineCase& c = GetParam();
    const float mass = 1.5f;
    GlobalPlayerState::Instance().SelectedRotavo().Power = c.power;
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Dynamic, mass);
    helicopter.gameObject().AddComponent<RotavoModel>().rotavoId = c.templateModel;
    auto& controls = SchemeOf(helicopter);
    controls.baseEnginePower = c.baseEnginePower;
    controls.enginerPowerRatio = c.enginerPowerRatio;
    Step();
    // Three quarters of the weight, plus ratio times mass for each level. Base 4 and upgrade 5 at
    // ratio 1 give 9 levels, which for a mass of 1.5 adds 13.5.
    float expected = mass * G * 0.75f + c.enginerPowerRatio * mass * c.expectedLevels;
    EXPECT_NEAR(controls.moveForceMagnitude, expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SteeringForceTest,
    ::testing::Values(EngineCase{4, 0, "starter", 1.f, 4}, EngineCase{4, 1, "starter", 1.f, 5},
                      EngineCase{4, 5, "starter", 1.f, 9}, EngineCase{0, 3, "starter", 0.5f, 3},
                      // A template of another model flies without the selected model's upgrades.
                      EngineCase{4, 5, "basic", 1.f, 4}));

TEST_F(FlightModelTest, TheForceFollowsTheState) {
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Dynamic, 2.f);
    Step();
    EXPECT_NEAR(VerticalGainPerStep(helicopter, 10), 0.f, 1e-5f) << "spawned: hovers";

    Press(KeyCode::UP_ARROW);
    ASSERT_EQ(helicopter.state, State::MOVING);
    // Force over mass times the step length is the speed gained per step. Gravity does not appear,
    // so the hover force must still carry the weight while steering.
    float climb = SchemeOf(helicopter).moveForceMagnitude / 2.f * STEP;
    EXPECT_NEAR(VerticalGainPerStep(helicopter, 10), climb, 1e-4f) << "moving: steers";

    Release(KeyCode::UP_ARROW);
    ASSERT_EQ(helicopter.state, State::IDLE);
    EXPECT_NEAR(VerticalGainPerStep(helicopter, 10), 0.f, 1e-5f) << "idle: hovers";

    helicopter.Stalling();
    // A full step of gravity: in a stall neither hover nor steering force is left.
    EXPECT_NEAR(VerticalGainPerStep(helicopter, 10), -G * STEP, 1e-4f) << "stalling: falls";
}

struct CeilingCase {
    float y;
    Alert alert;
    State state;
    // With a null key the test expects the text to be switched off.
    const char* line;  // localization key of the text shown, or none
};

class CeilingTest : public FlightModelTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(CeilingTest, AlertAboveNineStallAboveTen) {
    const CeilingCase& c = GetParam();
    AltitudeWarning& warning = MakeAltitudeWarning();
    // Kinematic, so the height under test stays exact; a falling body would leave 9.01 or 10.01
    // within the six frames.
    PlayerLogic& helicopter = MakeHelicopter({0.f, c.y}, RigidbodyType2D::Kinematic);
    Step(6);
    EXPECT_EQ(helicopter.state, c.state) << c.y;
    EXPECT_EQ(warning.state, c.alert) << c.y;
    if (c.line)
        EXPECT_EQ(warning.text->text, Localization::Get(c.line)) << c.y;
    else
        EXPECT_FALSE(warning.text->Enabled()) << c.y;
}

// Both limits are exclusive: at exactly 9 there is no alert and at exactly 10 no stall. Above 10
// the stall line replaces the altitude alert.
INSTANTIATE_TEST_SUITE_P(
    Heights, CeilingTest,
    ::testing::Values(CeilingCase{8.f, Alert::NONE, State::SPAWNED, nullptr},
                      CeilingCase{9.f, Alert::NONE, State::SPAWNED, nullptr},
                      CeilingCase{9.01f, Alert::ALTITUDE, State::SPAWNED, "altitude.alert"},
                      CeilingCase{10.f, Alert::ALTITUDE, State::SPAWNED, "altitude.alert"},
                      CeilingCase{10.01f, Alert::STALLING, State::STALLING, "altitude.warning"}));

TEST_F(FlightModelTest, AStallLastsOneSecondAfterTheHelicopterSankBelowTheCeiling) {
    AltitudeWarning& warning = MakeAltitudeWarning();
    PlayerLogic& helicopter = MakeHelicopter({0.f, 10.5f}, RigidbodyType2D::Kinematic);
    Step();
    // The stall line blinks while the stall lasts.
    int shown = 0, hidden = 0;
    // The blinking text is sampled each frame. Asking for more than 20 frames of either kind shows
    // that it alternates without fixing the rhythm.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        (warning.text->Enabled() ? shown : hidden) += 1;
    }
    EXPECT_GT(shown, 20);
    EXPECT_GT(hidden, 20);
    EXPECT_EQ(warning.text->color, warning.stallingColor);
    EXPECT_EQ(helicopter.state, State::STALLING) << "every step above the ceiling renews it";
    EXPECT_TRUE(warning.audioSources[AltitudeWarning::STALLING_SOURCE]->IsPlaying());
    EXPECT_FALSE(warning.audioSources[AltitudeWarning::ALTITUDE_SOURCE]->IsPlaying());

    // Below the ceiling nothing renews the stall, so its last second runs out: still stalling at
    // 0.9 s, over at 1.1 s. It ends in IDLE, not in SPAWNED.
    helicopter.transform().SetPosition({0.f, 5.f});
    StepSeconds(0.9);
    EXPECT_EQ(helicopter.state, State::STALLING);
    StepSeconds(0.2);
    EXPECT_EQ(helicopter.state, State::IDLE);
    // One more frame lets the warning notice the new state, whichever of the two objects is
    // updated first.
    Step();
    EXPECT_EQ(warning.state, Alert::NONE);
    EXPECT_FALSE(warning.text->Enabled());
    EXPECT_FALSE(warning.audioSources[AltitudeWarning::STALLING_SOURCE]->IsPlaying());
}

TEST_F(FlightModelTest, TheEnginePitchRisesWhileSteeringAndDropsInAStall) {
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
    Step();
    AudioSource& engineSound = *helicopter.helicopterSound;
    // The engine has a source of its own, so changing its pitch leaves the helicopter's other
    // sounds alone.
    ASSERT_NE(&engineSound, helicopter.audioSource.Get()) << "the template's own source";
    EXPECT_FALSE(engineSound.IsPlaying());

    Press(KeyCode::UP_ARROW);
    EXPECT_TRUE(engineSound.IsPlaying()) << "the first steering starts the engine";
    EXPECT_FLOAT_EQ(engineSound.pitch, PlayerLogic::ENGINE_PITCH_IDLE);
    StepSeconds(1.0);
    // Every frame of steering starts a new tween towards the climb pitch.
    EXPECT_NEAR(engineSound.pitch, PlayerLogic::ENGINE_PITCH_MOVING, 0.01f);
    Release(KeyCode::UP_ARROW);
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(engineSound.pitch, PlayerLogic::ENGINE_PITCH_IDLE)
        << "the last climb tween arrives, then the idle one takes the pitch back down";

    helicopter.Stalling();
    // Long enough for the pitch to arrive and short enough for the one-second stall to be still
    // on, as the last check confirms.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(engineSound.pitch, PlayerLogic::ENGINE_PITCH_STALLING);
    EXPECT_EQ(helicopter.state, PlayerLogic::PlayerState::STALLING);
}

TEST_F(FlightModelTest, AnOilHitStallsALiveHelicopterButNoWreck) {
    PlayerLogic& helicopter = MakeHelicopter();
    GameObject& jet = Marker("Untagged", 0.f, 4.f);
    Step();
    helicopter.OnParticleCollision(jet);
    EXPECT_EQ(helicopter.state, State::STALLING);
    EXPECT_EQ(helicopter.stateTime, 0.f);

    // Setting the state directly skips the wreckage that Die would make. Neither a jet nor a
    // direct call to Stalling may bring a dead helicopter back into a stall.
    helicopter.state = State::DEAD;
    helicopter.OnParticleCollision(jet);
    helicopter.Stalling();
    EXPECT_EQ(helicopter.state, State::DEAD);
}

TEST_F(FlightModelTest, WithoutALevelTheFloorIsTheDefaultAndAWarningSaysSo) {
    // Capturing starts before the helicopter is made, so a warning given during its start-up is
    // not missed.
    LogCapture log;
    PlayerLogic& helicopter = MakeHelicopter();
    Step();
    EXPECT_EQ(log.Count("Unable to find LevelConfig"), 1);
    EXPECT_FLOAT_EQ(helicopter.chopperMinY, PlayerLogic::DEFAULT_CHOPPER_MIN_Y);
}

TEST_F(FlightModelTest, AStationaryHelicopterNeitherSteersNorTurns) {
    PlayerLogic& helicopter = MakeHelicopter();
    // Both stimuli follow: a key that would steer and a raft five units to the left that would
    // turn it. The state clock also has to stand at 0 after five frames.
    helicopter.SetStationary(true);
    Marker("Raft", -5.f);
    Press(KeyCode::UP_ARROW);
    Step(5);
    EXPECT_EQ(helicopter.state, State::SPAWNED);
    EXPECT_FALSE(helicopter.isFlipped);
    EXPECT_EQ(helicopter.stateTime, 0.f);
}

}  // namespace
}  // namespace rotavo::test
