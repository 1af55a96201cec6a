/*
 * Feeds keys, gamepad, mouse and touch input to a helicopter and checks the course, state and tool
 * switch that result. Most tests use a kinematic helicopter at the origin, so it stays at the
 * middle of the screen and pointer positions in pixels give exact directions. Tests of the turning
 * scheme use a body that moves, because they measure fall and spin. The last group builds the
 * starter template with a stored preference and checks which scheme flies and how the two share
 * the input.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/ControlSchemeChoice.h"
#include "helicopter/HelicopterTest.h"
#include "helicopter/TurnControls.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Template.h"
#include "platform/input/InputFeed.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Preferences.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = PlayerLogic::PlayerState;

// The helicopter sits at the origin: the middle of the screen, 72 pixels to the unit.
constexpr Vector2 CENTRE{640.f, 360.f};
// A centre of 640, 360 means a screen of 1280 by 720, so at this scale it shows 10 units from
// bottom to top.
constexpr float PIXELS_PER_UNIT = 72.f;

class ControlSchemeTest : public HelicopterTest {
protected:
    // Kinematic, so steering forces and gravity leave it in place. One step is run before any
    // input, and the state stays SPAWNED until something steers it.
    PlayerLogic& StartedHelicopter() {
        PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
        Step();
        return helicopter;
    }
};

// Keys held together and the unit direction they should give.
struct AxisCase {
    const char* name;
    std::vector<KeyCode> keys;
    Vector2 direction;
};

class KeyboardSteeringTest : public ControlSchemeTest,
                             public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyboardSteeringTest, TheAxesSteerWhileHeldAndTheHelicopterHoversWhenLetGo) {
    const AxisCase& c = GetParam();
    PlayerLogic& helicopter = StartedHelicopter();
    for (KeyCode key : c.keys) ScriptedInput::PressKey(key);
    Step(2);
    auto& controls = SchemeOf(helicopter);
    EXPECT_EQ(helicopter.state, State::MOVING);
    EXPECT_NEAR(controls.moveDirection.x, c.direction.x, 1e-4f);
    EXPECT_NEAR(controls.moveDirection.y, c.direction.y, 1e-4f);

    // Once it has been steered, letting go leads to IDLE, not back to SPAWNED.
    for (KeyCode key : c.keys) ScriptedInput::ReleaseKey(key);
    Step(2);
    EXPECT_EQ(helicopter.state, State::IDLE);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardSteeringTest,
    ::testing::Values(AxisCase{"Right", {KeyCode::RIGHT_ARROW}, {1.f, 0.f}},
                      AxisCase{"Down", {KeyCode::S}, {0.f, -1.f}},
                      // A diagonal is no faster than a straight line.
                      AxisCase{"UpLeft", {KeyCode::W, KeyCode::LEFT_ARROW}, {-0.70711f, 0.70711f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlSchemeTest, APartlyTiltedStickSteersWithPartOfTheForce) {
    PlayerLogic& helicopter = StartedHelicopter();
    InputFeed::GamepadAdded(4);
    // Past the dead zone of 0.2, the stick's 0.6 reads as half the axis.
    InputFeed::GamepadStick(4, StickAxis::LEFT_X, 0.6f);
    Step(2);
    EXPECT_EQ(helicopter.state, State::MOVING);
    // The range beyond the dead zone is stretched back to 0..1: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    EXPECT_NEAR(SchemeOf(helicopter).moveDirection.x, 0.5f, 1e-4f);
    InputFeed::GamepadRemoved(4);
}

TEST_F(ControlSchemeTest, SpaceVAndControllerAToggleTheToolSwitchOncePerPress) {
    PlayerLogic& helicopter = StartedHelicopter();
    auto& controls = SchemeOf(helicopter);
    Press(KeyCode::SPACE);
    EXPECT_TRUE(controls.isActionActive);
    Step(5);
    EXPECT_TRUE(controls.isActionActive) << "holding the key does not toggle again";
    Release(KeyCode::SPACE);
    // The key has to be released before a second press can switch the tool off again.
    Press(KeyCode::SPACE);
    EXPECT_FALSE(controls.isActionActive);
    EXPECT_EQ(helicopter.state, State::SPAWNED) << "the tool switch does not steer";

    // Space is still down from its second press, so this also shows that V registers while another
    // toggle key is held.
    Press(KeyCode::V);
    EXPECT_TRUE(controls.isActionActive);

    InputFeed::GamepadAdded(2);
    InputFeed::GamepadButton(2, GamepadButton::A, true);
    Step();
    // The switch is shared by all three inputs: V turned it on, and the controller's A turns it
    // off.
    EXPECT_FALSE(controls.isActionActive);
    InputFeed::GamepadRemoved(2);
}

// One arrangement of mouse buttons or fingers. `pointer` is the mouse position, `touches` are
// fingers in the order they land, and `direction` is ignored when `steers` is false.
struct PointerCase {
    const char* name;
    bool primary;
    bool secondary;
    std::vector<Vector2> touches;
    Vector2 pointer;  // screen pixels
    bool steers;
    Vector2 direction;
};

class PointerSteeringTest : public ControlSchemeTest,
                            public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerSteeringTest, ThePointerOrTheFirstFingerSetsTheCourse) {
    const PointerCase& c = GetParam();
    PlayerLogic& helicopter = StartedHelicopter();
    ScriptedInput::SetPointerPosition(c.pointer);
    if (c.primary) ScriptedInput::PressMouseButton(0);
    if (c.secondary) ScriptedInput::PressMouseButton(1);
    for (size_t i = 0; i < c.touches.size(); ++i)
        ScriptedInput::BeginTouch(static_cast<int>(i), c.touches[i]);
    Step(2);
    // Input that does not steer has to leave the state at SPAWNED, as if nothing had been pressed.
    EXPECT_EQ(helicopter.state, c.steers ? State::MOVING : State::SPAWNED);
    if (!c.steers) return;
    auto& controls = SchemeOf(helicopter);
    EXPECT_NEAR(controls.moveDirection.x, c.direction.x, 1e-4f);
    EXPECT_NEAR(controls.moveDirection.y, c.direction.y, 1e-4f);
}

// Five units to the right is 360 pixels, so this is (1000, 360). Screen y grows upwards here.
const Vector2 RIGHT_OF_IT = CENTRE + Vector2(5.f * PIXELS_PER_UNIT, 0.f);
// Three units left and four up is a 3-4-5 triangle, so the unit direction comes out as exactly
// (-0.6, 0.8).
const Vector2 ABOVE_LEFT = CENTRE + Vector2(-3.f * PIXELS_PER_UNIT, 4.f * PIXELS_PER_UNIT);
const Vector2 LOW_LEFT = {100.f, 100.f};
// 60 pixels of a 1280 pixel width is 0.047, close enough to count as touching the helicopter
// rather than pointing away from it.
const Vector2 ON_IT = CENTRE + Vector2(60.f, 0.f);  // 0.047 of the screen away

// With a second button or finger, only the side of the helicopter's height matters: y = 648 lies
// above 360 and gives straight up, y = 100 gives straight down. In the two-finger case the fingers
// lie on opposite sides, and the first one decides.
INSTANTIATE_TEST_SUITE_P(
    Pointers, PointerSteeringTest,
    ::testing::Values(
        PointerCase{"MouseTowardsThePointer", true, false, {}, ABOVE_LEFT, true, {-0.6f, 0.8f}},
        PointerCase{"FingerTowardsTheTouch", false, false, {RIGHT_OF_IT}, {}, true, {1.f, 0.f}},
        PointerCase{"MouseOnTheHelicopter", true, false, {}, ON_IT, false, {}},
        PointerCase{"SecondaryButtonStraightUp", true, true, {}, ABOVE_LEFT, true, {0.f, 1.f}},
        PointerCase{"SecondaryButtonStraightDown", true, true, {}, LOW_LEFT, true, {0.f, -1.f}},
        PointerCase{
            "TwoFingersStraightUp", false, false, {ABOVE_LEFT, LOW_LEFT}, {}, true, {0.f, 1.f}},
        PointerCase{"PointerWithoutButtonDoesNothing", false, false, {}, RIGHT_OF_IT, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlSchemeTest, ATapOnTheHelicopterTogglesTheToolSwitchOncePerPress) {
    PlayerLogic& helicopter = StartedHelicopter();
    auto& controls = SchemeOf(helicopter);
    ScriptedInput::SetPointerPosition(ON_IT);
    ScriptedInput::PressMouseButton(0);
    // Held for four frames, the press must still toggle just once; an odd and an even number of
    // toggles would otherwise be confused.
    Step(4);
    EXPECT_TRUE(controls.isActionActive);
    ScriptedInput::ReleaseMouseButton(0);
    // Lets the release be seen before the finger lands, so that the touch counts as a new press.
    Step();

    ScriptedInput::BeginTouch(0, ON_IT);
    Step(4);
    EXPECT_FALSE(controls.isActionActive);
    EXPECT_EQ(helicopter.state, State::SPAWNED);
}

TEST_F(ControlSchemeTest, TurnControlsTiltTowardsThePointerAndThrottleUp) {
    PlayerLogic& helicopter = MakeHelicopter<TurnControls>();
    Step();
    auto& controls = SchemeOf<TurnControls>(helicopter);
    EXPECT_FLOAT_EQ(BodyOf(helicopter).GravityScale(), TurnControls::GRAVITY_SCALE);
    EXPECT_NEAR(controls.baseForce, G, 1e-4f);

    // Without input, half the weight's thrust against three quarters of gravity: it sinks.
    float before = BodyOf(helicopter).Velocity().y;
    double start = Time::FixedElapsed();
    Step(10);
    // Ten frames need not hold ten physics steps, so the number is worked out from the physics
    // time that passed and rounded to remove floating-point error.
    float steps = static_cast<float>(std::lround((Time::FixedElapsed() - start) / STEP));
    // Thrust of 0.5 G against a pull of 0.75 G leaves -0.25 G, which changes the speed by -0.25 *
    // G * STEP in each physics step.
    EXPECT_NEAR((BodyOf(helicopter).Velocity().y - before) / steps, -0.25f * G * STEP, 1e-4f);
    EXPECT_EQ(controls.move, TurnControls::NONE);

    ScriptedInput::SetPointerPosition(RIGHT_OF_IT);
    ScriptedInput::PressMouseButton(0);
    Step(3);
    EXPECT_EQ(controls.move, TurnControls::RIGHT);
    EXPECT_LT(BodyOf(helicopter).AngularVelocity(), 0.f) << "clockwise, towards the right";

    ScriptedInput::SetPointerPosition(LOW_LEFT);
    // The helicopter is still spinning clockwise from the previous part, so it gets more frames to
    // stop and turn the other way. Positive angular velocity is anticlockwise.
    Step(20);
    EXPECT_EQ(controls.move, TurnControls::LEFT);
    EXPECT_GT(BodyOf(helicopter).AngularVelocity(), 0.f);
}

TEST_F(ControlSchemeTest, TurnControlsGiveNoThrustAboveTheCeiling) {
    // Starts at a height of 10.5, already above the ceiling, and holds the pointer to the right
    // the whole time to show that steering does not bring back the thrust.
    PlayerLogic& helicopter = MakeHelicopter<TurnControls>({0.f, 10.5f});
    ScriptedInput::SetPointerPosition(RIGHT_OF_IT);
    ScriptedInput::PressMouseButton(0);
    StepSeconds(0.3);
    EXPECT_EQ(helicopter.state, State::STALLING);
    EXPECT_LT(BodyOf(helicopter).Velocity().y, 0.f) << "stalled, it falls however it is steered";
    ScriptedInput::ReleaseMouseButton(0);
}

// The starter's own template, flown with the player's choice of pointer steering.
class SteeringChoiceTest : public ControlSchemeTest {
protected:
    static constexpr const char* TURNING_CHOSEN = "TurnControlsEnabled";

    // The preference is stored before the template is built, so it is there when the components
    // start. Without a value nothing is written, which stands for a player who never chose.
    PlayerLogic& Starter(std::optional<float> chosen) {
        if (chosen) Preferences::SetFloat(TURNING_CHOSEN, *chosen);
        GameObject* root = Templates::Instantiate(*Templates::Load("Rotavos/STARTER"), {}, 0.f);
        Step();
        return *root->GetComponent<PlayerLogic>();
    }
    // Gives the registered name of the scheme the helicopter currently refers to, or "none" when
    // there is no such scheme.
    static std::string Flying(const PlayerLogic& helicopter) {
        const ControlScheme* scheme = helicopter.controls.Get();
        return scheme ? ComponentRegistry::NameOf(*scheme) : "none";
    }
};

TEST_F(SteeringChoiceTest, ThePreferencePicksTheSchemeThatFlies) {
    struct Case {
        std::optional<float> chosen;
        const char* flies;
    };
    for (const Case& c : {Case{std::nullopt, "SimpleRotavoControls"},
                          Case{0.f, "SimpleRotavoControls"}, Case{1.f, "TurnControls"}}) {
        SCOPED_TRACE(c.chosen ? std::to_string(*c.chosen) : "never chosen");
        // Clears the value left by the previous case; without this, the result would depend on the
        // order of the cases.
        Preferences::DeleteAll();
        PlayerLogic& helicopter = Starter(c.chosen);
        EXPECT_EQ(Flying(helicopter), c.flies);
        // The template can carry several schemes at once, so the test also counts the enabled
        // ones. Two would both act on the same body.
        int enabled = 0;
        for (ControlScheme* scheme : helicopter.gameObject().GetComponents<ControlScheme>())
            enabled += scheme->Enabled();
        EXPECT_EQ(enabled, 1);
        // The old helicopter is removed before the next is built, so that two never fly in the
        // same scene.
        scene().Destroy(helicopter.gameObject());
        Step();
    }
}

TEST_F(SteeringChoiceTest, AChoiceNamingNoSchemeWarnsAndKeepsTheDefault) {
    // Created before the object wakes, so that the warning is captured.
    LogCapture log;
    Preferences::SetFloat(TURNING_CHOSEN, 1.f);
    GameObject& root = GameObject::Create("Lonely");
    // The object is put together while inactive, so that the choice starts with its key and scheme
    // name already filled in.
    root.SetActive(false);
    root.AddComponent<SimpleRotavoControls>();
    auto& choice = root.AddComponent<ControlSchemeChoice>();
    choice.key = TURNING_CHOSEN;
    // The preference asks for a scheme that this object does not have. The choice must log one
    // warning and leave the default enabled.
    choice.scheme = "SpinControls";
    root.SetActive(true);
    EXPECT_EQ(
        log.Count("ControlSchemeChoice on \"Lonely\" needs a control scheme \"SpinControls\""), 1);
    EXPECT_TRUE(root.GetComponent<SimpleRotavoControls>()->Enabled());
}

TEST_F(SteeringChoiceTest, TurningChosenThePointerTurnsWhileKeysAndPadFlyAsBefore) {
    PlayerLogic& helicopter = Starter(1.f);
    Rigidbody2D& body = BodyOf(helicopter);
    // The default scheme's component is read even though turning was chosen, because keys and
    // gamepad still go through it.
    auto& keys = SchemeOf<SimpleRotavoControls>(helicopter);
    StepSeconds(1.0);
    EXPECT_NEAR(helicopter.transform().Position().y, 0.f, 0.25f) << "untouched, it hovers";

    ScriptedInput::PressKey(KeyCode::RIGHT_ARROW);
    Step(3);
    EXPECT_EQ(helicopter.state, State::MOVING);
    EXPECT_NEAR(keys.moveDirection.x, 1.f, 1e-4f) << "the keys steer as in the default scheme";
    // Full gravity shows that the default scheme is flying the body. Once the pointer takes over
    // below, the scale changes to the turning scheme's own value.
    EXPECT_FLOAT_EQ(body.GravityScale(), 1.f);
    EXPECT_GT(body.Velocity().x, 0.f);
    ScriptedInput::ReleaseKey(KeyCode::RIGHT_ARROW);
    Press(KeyCode::SPACE);
    EXPECT_TRUE(keys.isActionActive) << "and switch the tool";

    // Held right of the helicopter, the pointer turns it clockwise, towards the pointer.
    ScriptedInput::SetPointerPosition(CENTRE + Vector2(5.f * PIXELS_PER_UNIT, 0.f));
    ScriptedInput::PressMouseButton(0);
    StepSeconds(0.5);
    auto& turning = SchemeOf<TurnControls>(helicopter);
    EXPECT_EQ(turning.move, TurnControls::RIGHT);
    EXPECT_FLOAT_EQ(body.GravityScale(), TurnControls::GRAVITY_SCALE);
    // DeltaAngle gives the signed shortest angle, so a rotation reported as 330 reads as -30, a
    // clockwise tilt.
    float tilt = Mathf::DeltaAngle(0.f, helicopter.transform().Rotation());
    EXPECT_LT(tilt, -20.f);
    // After half a second the tilt must lie between 20 and 90 degrees clockwise: enough to show a
    // turn, but not so much that it has tipped past its side.
    EXPECT_GT(tilt, -90.f) << "a steady turn, not a spin";
    ScriptedInput::ReleaseMouseButton(0);
}

}  // namespace
}  // namespace rotavo::test
