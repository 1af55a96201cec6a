/*
 * Tests the level camera through its whole life: the intro drive over the markers, skipping that
 * drive, following the helicopter, moving to a new one after a continue, and shaking. The fixture
 * supplies a main camera with the follower and a helicopter without gravity, and hands the
 * helicopter over through UpdatePlayer(). Tests then move game time on with Step() or
 * StepSeconds() and compare camera positions. The helicopter's state decides a lot: the follow
 * ignores one that has just spawned or is dead, which leaves the camera still for the drive and
 * shake tests.
 */
#include "level/FollowPlayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "helicopter/PlayerLogic.h"
#include "level/FollowCameraX.h"
#include "level/FollowPlayerX.h"
#include "level/PlayerSpawn.h"
#include "level/PositionalScreenShake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Differs from the heights of the markers (5 and 7) and of the spawn points (5 and 4), so a check
// can tell which of them the camera took.
constexpr float Y_POSITION = 6.f;
// A linear move of 10 units in 2 s covers 0.083 units a frame.
constexpr float ONE_FRAME = 0.1f;

// A main camera with the follower and a helicopter hovering where it spawned.
class FollowPlayerTest : public EngineTest {
protected:
    FollowPlayerTest() {
        // A fixed seed gives the shakes the same random offsets on each run.
        Random::Shared().Seed(5);
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject.AddComponent<Camera>();
        camera = &cameraObject.AddComponent<FollowPlayer>();
        camera->yPosition = Y_POSITION;

        GameObject& helicopterObject = GameObject::Create("Helicopter");
        helicopterObject.SetTag("Player");
        helicopterObject.transform().SetPosition({30.f, 5.f});
        body = &helicopterObject.AddComponent<Rigidbody2D>();
        // Without gravity the helicopter keeps the position a test gives it, and expected camera
        // positions can be plain numbers.
        body->SetGravityScale(0.f);
        helicopter = &helicopterObject.AddComponent<PlayerLogic>();
        camera->UpdatePlayer(helicopter);
    }
    // Scripted input is shared by all tests, so a button or touch still held would reach the next
    // one.
    ~FollowPlayerTest() override { ScriptedInput::ReleaseAll(); }

    void Marker(Vector2 at) {
        GameObject::Create("Spot").SetTag("HumanSpawn");
        // Takes the last object with the tag as the one just created, so it relies on the search
        // listing objects in creation order.
        scene().FindAllWithTag("HumanSpawn").back()->transform().SetPosition(at);
    }
    // Markers at x = 0, 10 and 20; the spawn point at x = 30 with the helicopter on it.
    void ThreeMarkerStage() {
        for (Vector2 at : {Vector2{0.f, 5.f}, Vector2{10.f, 7.f}, Vector2{20.f, 5.f}}) Marker(at);
        GameObject& spawn = GameObject::Create("SpawnPoint");
        spawn.transform().SetPosition({30.f, 5.f});
        spawn.AddComponent<PlayerSpawn>();
    }
    Vector3 CameraAt() const { return camera->transform().Position(); }

    LogCapture log;  // the spawn point has no helicopter templates to spawn
    FollowPlayer* camera = nullptr;
    PlayerLogic* helicopter = nullptr;
    Rigidbody2D* body = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(FollowPlayerTest, TheDriveVisitsEveryMarkerThenEndsOverTheSpawnPoint) {
    ThreeMarkerStage();
    EXPECT_FALSE(camera->CameraDriveActive());
    camera->InitCamera();
    EXPECT_TRUE(camera->CameraDriveActive());
    // The camera jumps to the first marker inside InitCamera(), before any step, and keeps its
    // depth of -10.
    ExpectNear(CameraAt(), {0.f, 5.f, -10.f}, 1e-5f);

    // The times add up as follows: a 0.5 s delay and a 2 s move reach the second marker at 2.5 s,
    // and the same again reaches the third at 5 s. A 2 s pause lasts until 7 s, and the 2 s last
    // leg ends at 9 s. At 8 s the camera is therefore half way from (20, 5) to (30, 6), at (25,
    // 5.5).
    struct Stop {
        double at;  // seconds since the drive began
        Vector3 camera;
        bool driving;
    } stops[] = {
        {0.5, {0.f, 5.f, -10.f}, true},      // the delay before the first move
        {2.5, {10.f, 7.f, -10.f}, true},     // the second marker
        {3.0, {10.f, 7.f, -10.f}, true},     // its delay
        {5.0, {20.f, 5.f, -10.f}, true},     // the third
        {7.0, {20.f, 5.f, -10.f}, true},     // two seconds' pause before the last leg
        {8.0, {25.f, 5.5f, -10.f}, true},    // half way to the spawn point, rising to the height
        {8.9, {29.5f, 5.95f, -10.f}, true},  // moments before the end
        {9.05, {30.f, Y_POSITION, -10.f}, false},  // over the spawn point: the run may start
    };
    double elapsed = 0.0;
    for (const Stop& stop : stops) {
        // The table holds times since the start of the drive, so only the difference from the
        // previous stop is stepped.
        StepSeconds(stop.at - elapsed);
        elapsed = stop.at;
        SCOPED_TRACE("at " + std::to_string(stop.at) + " s");
        ExpectNear(CameraAt(), stop.camera, ONE_FRAME);
        EXPECT_EQ(camera->CameraDriveActive(), stop.driving);
    }
}

TEST_F(FollowPlayerTest, WithoutMarkersTheDriveIsOnlyTheLastLeg) {
    GameObject& spawn = GameObject::Create("SpawnPoint");
    spawn.transform().SetPosition({-8.f, 4.f});
    spawn.AddComponent<PlayerSpawn>();
    camera->transform().SetPosition({2.f, 2.f, -10.f});
    camera->InitCamera();
    // The 2 s pause and the 2 s last leg make 4 s, so the drive is still on at 3.95 s and over at
    // 4.05 s. It ends at the camera's fixed height, not at the spawn point's 4.
    StepSeconds(3.95);
    EXPECT_TRUE(camera->CameraDriveActive());
    StepSeconds(0.1);
    EXPECT_FALSE(camera->CameraDriveActive());
    ExpectNear(CameraAt(), {-8.f, Y_POSITION, -10.f}, 1e-4f);
}

TEST_F(FollowPlayerTest, WithoutASpawnPointTheDriveEndsAtOnceWithAWarning) {
    // The marker shows that a drive with somewhere to go is still dropped when there is no spawn
    // point to end at.
    Marker({4.f, 5.f});
    camera->InitCamera();
    EXPECT_FALSE(camera->CameraDriveActive());
    EXPECT_EQ(log.Count("the camera skips its intro drive"), 1);
}

enum class Skip { CLICK, TOUCH, SUBMIT, STEER };

class DriveSkipTest : public FollowPlayerTest, public ::testing::WithParamInterface<Skip> {};

TEST_P(DriveSkipTest, BringsTheCameraToTheHelicopterInHalfASecond) {
    ThreeMarkerStage();
    camera->InitCamera();
    StepSeconds(1.0);
    // A height of 8 differs from the fixed height of 6, so the checks below show that a skip goes
    // to the helicopter itself and not to the usual height above it.
    helicopter->transform().SetPosition({30.f, 8.f});
    switch (GetParam()) {
        case Skip::CLICK:
            ScriptedInput::PressMouseButton(0);
            break;
        case Skip::TOUCH:
            ScriptedInput::BeginTouch(1, {200.f, 200.f});
            break;
        case Skip::SUBMIT:
            ScriptedInput::PressKey(KeyCode::RETURN);
            break;
        case Skip::STEER:
            ScriptedInput::SetAxis("Horizontal", -1.f);
            break;
    }
    // The input is held for this one frame only, which must be enough to start the skip. The half
    // second is counted from here: still moving after 0.45 s, done after 0.55 s.
    Step();
    ScriptedInput::ReleaseAll();
    ScriptedInput::ClearAxis("Horizontal");
    StepSeconds(0.45);
    EXPECT_TRUE(camera->CameraDriveActive());
    StepSeconds(0.1);
    EXPECT_FALSE(camera->CameraDriveActive());
    ExpectNear(CameraAt(), {30.f, 8.f, -10.f}, 1e-4f);
    // The drive's own moves are gone for good.
    StepSeconds(2.0);
    // About 3.6 s after its start the original drive would be on its way to the third marker, so a
    // leftover move would pull the camera away here.
    ExpectNear(CameraAt(), {30.f, 8.f, -10.f}, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ways, DriveSkipTest,
                         ::testing::Values(Skip::CLICK, Skip::TOUCH, Skip::SUBMIT, Skip::STEER));

TEST_F(FollowPlayerTest, NothingSkipsTheDriveOfADeadOrMissingHelicopter) {
    ThreeMarkerStage();
    camera->InitCamera();
    // The dead helicopter is tried with a mouse click first; then it is removed and a touch is
    // tried, so neither check hides the other.
    helicopter->state = PlayerLogic::PlayerState::DEAD;
    ScriptedInput::PressMouseButton(0);
    Step();
    camera->UpdatePlayer(nullptr);
    ScriptedInput::BeginTouch(1, {10.f, 10.f});
    Step(2);
    // Together with the three single steps before it, this makes 2.5 s, the moment an undisturbed
    // drive reaches the second marker.
    StepSeconds(2.45);
    EXPECT_TRUE(camera->CameraDriveActive());
    ExpectNear(CameraAt(), {10.f, 7.f, -10.f}, ONE_FRAME);  // the drive goes on
}

TEST_F(FollowPlayerTest, TheFollowLeadsByHalfASecondOfHorizontalSpeedAtTheFixedHeight) {
    helicopter->state = PlayerLogic::PlayerState::MOVING;
    struct Case {
        Vector2 velocity;
        // Half a second of the horizontal speed, with its sign: 10 units a second lead by 5, and
        // -10 by -5.
        float lead;
    } cases[] = {{{10.f, 0.f}, 5.f}, {{-10.f, 4.f}, -5.f}, {{0.f, -6.f}, 0.f}};
    for (const Case& c : cases) {
        body->SetVelocity(c.velocity);
        Vector3 target = camera->FollowTarget();
        EXPECT_NEAR(target.x - helicopter->transform().Position().x, c.lead, 1e-4f);
        EXPECT_FLOAT_EQ(target.y, Y_POSITION);  // climbing or sinking does not matter
        EXPECT_FLOAT_EQ(target.z, -10.f);
    }
}

TEST_F(FollowPlayerTest, TheCameraClosesOnItsTargetSmoothlyAndOnlyOnceTheHelicopterFlies) {
    camera->transform().SetPosition({20.f, 2.f, -10.f});
    StepSeconds(1.0);
    ExpectNear(CameraAt(), {20.f, 2.f, -10.f}, 1e-5f);  // a helicopter just spawned is not followed

    helicopter->state = PlayerLogic::PlayerState::IDLE;
    StepSeconds(0.05);
    Vector3 first = CameraAt();
    EXPECT_GT(first.x, 20.f);
    EXPECT_LT(first.x, 30.f);
    StepSeconds(0.2);
    // The helicopter hovers at x = 30 with no speed, so there is no lead and the target is x = 30.
    // After 0.25 s less than 6 of the original 10 units may be left.
    float gap = 30.f - CameraAt().x;
    EXPECT_GT(gap, 0.f);  // smoothed, not snapped
    EXPECT_LT(gap, 10.f * 0.6f);
    StepSeconds(2.0);
    ExpectNear(CameraAt(), {30.f, Y_POSITION, -10.f}, 1e-3f);  // no overshoot leaves it off

    helicopter->state = PlayerLogic::PlayerState::DEAD;
    // The wreck is moved 30 units away, so a camera that still followed it would clearly leave x =
    // 30.
    helicopter->transform().SetPosition({60.f, 5.f});
    StepSeconds(1.0);
    EXPECT_NEAR(CameraAt().x, 30.f, 1e-3f);  // a wreck is not followed
}

TEST_F(FollowPlayerTest, AContinueTakesTheNewHelicopterAndMovesTheCameraAboveIt) {
    GameObject& respawned = GameObject::Create("Helicopter 2");
    respawned.transform().SetPosition({-12.f, 4.f});
    Rigidbody2D& newBody = respawned.AddComponent<Rigidbody2D>();
    newBody.SetGravityScale(0.f);
    PlayerLogic& newLogic = respawned.AddComponent<PlayerLogic>();
    // The new body is added before this call, which has to replace both the helicopter and the
    // rigidbody. With the old body left in place, the lead would come from the wrong speed.
    camera->OnContinue(&newLogic);
    EXPECT_EQ(camera->player.Get(), &newLogic);
    EXPECT_EQ(camera->playerRb.Get(), &newBody);
    StepSeconds(0.55);
    // Unlike a skipped drive, this move ends at the fixed height and not at the helicopter's own
    // height of 4.
    ExpectNear(CameraAt(), {-12.f, Y_POSITION, -10.f}, 1e-4f);
}

TEST_F(FollowPlayerTest, AShakeMovesBothAxesByTheSameAmountWithinTheIntensity) {
    camera->DoScreenShake(0.f);
    // Zero and negative intensities must leave the camera exactly where it is, hence the tolerance
    // of 0 below.
    camera->DoScreenShake(-1.f);
    ExpectNear(CameraAt(), {}, 0.f);
    bool left = false;
    bool right = false;
    for (int i = 0; i < 200; ++i) {
        // A shake is added to the current position, so the camera is put back each time to measure
        // one shake alone.
        camera->transform().SetPosition({});
        camera->DoScreenShake(0.3f);
        Vector3 moved = CameraAt();
        EXPECT_FLOAT_EQ(moved.x, moved.y);
        EXPECT_LE(std::fabs(moved.x), 0.3f);
        // Both sides must be reached beyond half the intensity within 200 shakes, so an offset
        // that only ever goes one way fails.
        left |= moved.x < -0.15f;
        right |= moved.x > 0.15f;
    }
    EXPECT_TRUE(left && right);
}

TEST_F(FollowPlayerTest, ATimedShakeShakesEveryPhysicsStepUntilItsTimeIsUp) {
    camera->ScreenShake(0.5f, 1.f);
    EXPECT_FLOAT_EQ(camera->shakeAmount, 0.5f);
    StepSeconds(0.05);
    EXPECT_NE(CameraAt().x, 0.f);
    // This makes 0.9 s in all, just before the shake's 1 s is up; the next step goes to 1.05 s,
    // just after it.
    StepSeconds(0.85);
    EXPECT_FLOAT_EQ(camera->shakeAmount, 0.5f);
    StepSeconds(0.15);
    EXPECT_FLOAT_EQ(camera->shakeAmount, 0.f);
    Vector3 settled = CameraAt();
    StepSeconds(0.5);
    // With a tolerance of 0, even one late shake would fail here.
    ExpectNear(CameraAt(), settled, 0.f);
}

TEST_F(FollowPlayerTest, ThePositionalShakeGrowsAsTheHelicopterComesCloser) {
    GameObject& noisy = GameObject::Create("Flare");
    auto& shake = noisy.AddComponent<PositionalScreenShake>();
    struct Case {
        float distance;
        // Within the range the shake is 5 / distance * 0.02, so 2.5 units give 2 * 0.02 = 0.04 and
        // 1.25 units give 0.08. At distance 0, where the division has no result, it is held at
        // 0.2, ten times the base.
        float shake;  // at 60 frames a second
    } cases[] = {
        {2.5f, 0.04f},  // twice the base at half the range
        {1.25f, 0.08f}, {4.9f, 5.f / 4.9f * 0.02f},
        {5.f, 0.f},                   // out of range from its edge on
        {7.f, 0.f},     {0.f, 0.2f},  // on top of it the shake stops growing
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(shake.ShakeAt(c.distance, 1.f / 60.f), c.shake, 1e-6f) << c.distance;
        // A frame twice as long shakes twice as much, including at the upper limit, so the
        // strength per second does not depend on the frame rate.
        EXPECT_NEAR(shake.ShakeAt(c.distance, 1.f / 30.f), 2.f * c.shake, 1e-6f) << c.distance;
    }

    // In the scene: the helicopter 2.5 units away shakes the main camera by up to 0.04.
    noisy.transform().SetPosition({30.f, 7.5f});
    // The helicopter hovers at (30, 5), 2.5 units below the flare. Only that distance counts, so
    // the camera can sit at the origin, where its position is the shake itself.
    camera->transform().SetPosition({});
    Step();
    Vector3 moved = CameraAt();
    EXPECT_EQ(shake.player.Get(), helicopter);
    EXPECT_FLOAT_EQ(moved.x, moved.y);
    EXPECT_GT(std::fabs(moved.x), 0.f);
    EXPECT_LE(std::fabs(moved.x), 0.04f + 1e-6f);

    // A wreck shakes nothing.
    helicopter->state = PlayerLogic::PlayerState::DEAD;
    camera->transform().SetPosition({});
    Step();
    // The component also lets go of a dead helicopter, so its reference is empty and not merely
    // ignored.
    EXPECT_EQ(shake.player.Get(), nullptr);
    ExpectNear(CameraAt(), {}, 0.f);
}

TEST_F(FollowPlayerTest, FollowersKeepLevelWithTheHelicopterOrTheCamera) {
    GameObject& withPlayer = GameObject::Create("Ladder Shadow");
    auto& followPlayer = withPlayer.AddComponent<FollowPlayerX>();
    followPlayer.cameraPositionY = 2.f;
    GameObject& withCamera = GameObject::Create("Sky");
    auto& followCamera = withCamera.AddComponent<FollowCameraX>();
    followCamera.cameraPositionY = 9.f;
    // The sky takes x and z from the camera plus this offset: -4 + 1 = -3 and -10 + 15 = 5. Its
    // height is cameraPositionY, whatever the camera's own height of 3.
    followCamera.offset = {1.f, 0.f, 15.f};

    camera->transform().SetPosition({-4.f, 3.f, -10.f});
    helicopter->transform().SetPosition({12.f, 5.f, 0.f});
    Step();
    EXPECT_EQ(followPlayer.player.Get(), helicopter);
    ExpectNear(withPlayer.transform().Position(), {12.f, 2.f, -10.f}, 1e-5f);
    ExpectNear(withCamera.transform().Position(), {-3.f, 9.f, 5.f}, 1e-5f);

    helicopter->state = PlayerLogic::PlayerState::DEAD;
    // The wreck moves on to x = 40, so staying at 12 proves that the follower stopped updating and
    // is not just level with it by chance.
    helicopter->transform().SetPosition({40.f, 5.f, 0.f});
    Step();
    EXPECT_NEAR(withPlayer.transform().Position().x, 12.f, 1e-5f);  // stays by the wreck
}

}  // namespace
}  // namespace rotavo::test
