/*
 * Follows the grenade launcher through its cycle of waiting, reloading, warning and shooting, and
 * checks the flight of a grenade and the wreck an explosion leaves. MakeLauncher() fixes the two
 * delays and RunLevel() starts the cycle, so the tests can tell from the seconds stepped which
 * state to expect. Shots are noticed by counting the grenades in the scene, and the state can also
 * be read from the colour of the light.
 */
#include <vector>

#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/Grenade.h"
#include "hazards/HazardTest.h"
#include "hazards/Launcher.h"
#include "hazards/StatusLight.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo::test {
namespace {

using namespace platform;
using LauncherState = Launcher::GrenadeLauncherState;

class LauncherTest : public HazardTest {
protected:
    Launcher& MakeLauncher() {
        Launcher& launcher = *Make("Hazards/GrenadeLauncher", {0.f, 0.f}).GetComponent<Launcher>();
        // Fixed here instead of taken from the template: 2 s of reloading and 1 s of warning make
        // the 3 s cycle that the tests below count on.
        launcher.reloadDelay = 2.f;
        launcher.attackDelay = 1.f;
        return launcher;
    }
    static int Grenades() {
        return static_cast<int>(SceneManager::FindObjectsOfType<Grenade>().size());
    }
    static Color Light(const Launcher& launcher) {
        return launcher.light->GetComponent<ParticleEmitter>()->startColor;
    }
};

TEST_F(LauncherTest, ItWaitsGreenForTheLevelThenShootsEveryThreeSecondsAfterARedWarning) {
    Launcher& launcher = MakeLauncher();
    StepSeconds(1.0);
    EXPECT_EQ(launcher.state, LauncherState::IDLE);
    EXPECT_EQ(Light(launcher), StatusLight::IDLE);
    RunLevel();

    // When each shot leaves, and the colour of the light in the frame before.
    std::vector<double> shots;
    double start = Time::Elapsed();
    Color before = Light(launcher);
    // Shots fall due at 3, 6 and 9 s, so 9.5 s holds exactly three.
    while (Time::Elapsed() - start < 9.5) {
        int flying = Grenades();
        Step();
        // A grenade more than before the step means that the shot left during this step.
        if (Grenades() > flying) {
            shots.push_back(Time::Elapsed() - start);
            EXPECT_EQ(before, StatusLight::ATTACK) << "red just before the shot";
            EXPECT_EQ(Light(launcher), StatusLight::RELOAD) << "yellow right after";
        }
        before = Light(launcher);
    }
    ASSERT_EQ(shots.size(), 3u);
    // Each wait may run over by up to a frame.
    const double TWO_FRAMES = 2.0 / 60.0 + 1e-3;
    EXPECT_NEAR(shots[0], 3.0, TWO_FRAMES);
    // Each interval is measured from the shot before it, so small overruns do not add up.
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 3.0, TWO_FRAMES) << "shot " << i;
}

TEST_F(LauncherTest, AShotLeavesAlongTheLineFromTheAimingPointThroughTheMuzzle) {
    Launcher& launcher = MakeLauncher();
    RunLevel();
    // Fired directly, without waiting for the reload and the warning.
    launcher.Attack();
    Step(2);
    std::vector<Grenade*> grenades = SceneManager::FindObjectsOfType<Grenade>();
    ASSERT_EQ(grenades.size(), 1u);
    Vector2 line =
        (launcher.launcher->Position() - launcher.direction->Position()).XY().Normalized();
    Vector2 flight = grenades[0]->GetComponent<Rigidbody2D>()->Velocity().Normalized();
    // Both are unit vectors, so 1 means the same direction; the tolerance allows about 8 degrees.
    EXPECT_NEAR(Vector2::Dot(line, flight), 1.f, 1e-2f);
    // Its nose, the local left, leads.
    Vector2 nose = -grenades[0]->transform().Right();
    EXPECT_NEAR(Vector2::Dot(nose, flight), 1.f, 1e-2f);
}

TEST_F(LauncherTest, AnExplosionWrecksItForGoodBeforeTheShotItWasAboutToFire) {
    Launcher& launcher = MakeLauncher();
    RunLevel();
    // Past the 2 s reload and half a second before the shot, so the launcher is in its warning.
    StepSeconds(2.5);
    ASSERT_EQ(launcher.state, LauncherState::ATTACKING);
    EffectReceiver::Send(launcher.gameObject(), EffectMessage::EXPLOSION);
    EXPECT_EQ(launcher.state, LauncherState::DEAD);
    EXPECT_FALSE(launcher.light->GetComponent<ParticleEmitter>()->IsPlaying());
    EXPECT_TRUE(launcher.brokenAudioSource->IsPlaying());
    // Stopped by hand: if it plays after the second explosion, it was started again.
    launcher.brokenAudioSource->Stop();

    EffectReceiver::Send(launcher.gameObject(), EffectMessage::EXPLOSION);
    EXPECT_FALSE(launcher.brokenAudioSource->IsPlaying()) << "no second crunch";
    int plumes = 0;
    for (Transform* child : launcher.transform().Children())
        plumes += child->gameObject().Name() == "WreckSmoke";
    EXPECT_EQ(plumes, 1);
    // Longer than a full cycle of 3 s, so a shot still pending would have left by now.
    StepSeconds(4.0);
    EXPECT_EQ(Grenades(), 0);
    EXPECT_EQ(launcher.state, LauncherState::DEAD);
}

TEST_F(LauncherTest, AGrenadeAtRestPointsItsNoseRight) {
    GameObject& grenade = Make("Hazards/Grenade", {0.f, 100.f});
    grenade.GetComponent<Rigidbody2D>()->SetGravityScale(0.f);
    Step();
    // The nose is the local left, so only a half turn points it right; the angle is expected as
    // -180, not 180.
    EXPECT_FLOAT_EQ(grenade.transform().Rotation(), -180.f);
}

}  // namespace
}  // namespace rotavo::test
