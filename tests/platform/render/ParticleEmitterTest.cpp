/*
 * Checks how a particle emitter spawns, limits, moves, pauses and draws its particles over engine
 * time. The tests that use MakeEmitter get an emitter on an inactive object, adjust its settings
 * and then call Wake, because emission begins once the object is active. After that they step the
 * engine and look at the particle count or positions. The drawing test needs the render module as
 * well, so it has a fixture of its own.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderFixture.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ParticleEmitterTest : public EngineTest {
protected:
    ParticleEmitter& MakeEmitter() {
        GameObject& object = GameObject::Create("Smoke");
        object.SetActive(false);  // so the settings are in place before it wakes
        auto& e = object.AddComponent<ParticleEmitter>();
        // Ten seconds is longer than any test here runs, so unless a test shortens it no particle
        // dies and the counts change by emission alone. Equal ends leave no random spread.
        e.startLifetime = {10.f, 10.f};
        e.startSpeed = {1.f, 1.f};
        return e;
    }
    void Wake(ParticleEmitter& e) { e.gameObject().SetActive(true); }
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateAndTheRateCanChange) {
    ParticleEmitter& e = MakeEmitter();
    e.emissionRate = 30.f;
    Wake(e);
    StepSeconds(1.0);
    // One either way is allowed for where the steps fall against the emission interval.
    EXPECT_NEAR(e.ParticleCount(), 30, 1);
    e.emissionRate = 0.f;
    StepSeconds(1.0);
    EXPECT_NEAR(e.ParticleCount(), 30, 1);
}

TEST_F(ParticleEmitterTest, BurstsOneShotsAndThePoolLimit) {
    ParticleEmitter& e = MakeEmitter();
    e.emissionRate = 0.f;
    e.looping = false;
    e.duration = 1.f;
    // Five at the start and twenty at 0.5 s. With room for 15, the second burst can add just 10.
    e.bursts = {{0.f, 5}, {0.5f, 20}};
    e.maxParticles = 15;
    Wake(e);
    // No step has been made: the burst at time 0 fires on waking.
    EXPECT_EQ(e.ParticleCount(), 5);
    StepSeconds(0.6);
    EXPECT_EQ(e.ParticleCount(), 15);  // the pool is full
    StepSeconds(0.6);
    // 1.2 s have passed, beyond the duration of 1 s, yet the particles live for 10 s, so the
    // emitter is alive without playing.
    EXPECT_FALSE(e.IsPlaying());  // one cycle only
    EXPECT_TRUE(e.IsAlive());
    // Passing true also removes the living particles; a plain Stop() leaves them.
    e.Stop(true);
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleEmitterTest, ParticlesDieAtTheEndOfTheirLife) {
    ParticleEmitter& e = MakeEmitter();
    e.emissionRate = 0.f;
    e.startLifetime = {0.5f, 0.5f};
    Wake(e);
    e.Emit(10);
    StepSeconds(0.4);
    EXPECT_EQ(e.ParticleCount(), 10);
    StepSeconds(0.2);
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, StopKeepsTheLivingPauseFreezesPlayGoesOn) {
    ParticleEmitter& e = MakeEmitter();
    e.emissionRate = 20.f;
    Wake(e);
    StepSeconds(0.5);
    int count = e.ParticleCount();
    // Nothing dies during this test, so the first particle stays the same one and its position can
    // be compared later.
    Vector2 where = e.Particles().front().position;
    e.Pause();
    StepSeconds(0.5);
    EXPECT_EQ(e.ParticleCount(), count);
    EXPECT_EQ(e.Particles().front().position, where);
    e.Play();
    StepSeconds(0.5);
    EXPECT_GT(e.ParticleCount(), count);
    e.Stop();
    count = e.ParticleCount();
    StepSeconds(0.5);
    EXPECT_EQ(e.ParticleCount(), count);
    // The particles left after Stop() have gone on moving.
    EXPECT_NE(e.Particles().front().position, where);
}

TEST_F(ParticleEmitterTest, WorldParticlesStayBehindLocalOnesMoveWithTheObject) {
    ParticleEmitter& world = MakeEmitter();
    world.simulationSpace = SimulationSpace::World;
    world.startSpeed = {0.f, 0.f};
    world.emissionRate = 0.f;
    Wake(world);
    ParticleEmitter& local = MakeEmitter();
    local.startSpeed = {0.f, 0.f};
    local.emissionRate = 0.f;
    Wake(local);
    world.Emit(1);
    local.Emit(1);
    // Both objects move after emitting, and with zero speed any change in a particle's place comes
    // from its object.
    world.transform().SetPosition({5.f, 0.f, 0.f});
    local.transform().SetPosition({5.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(world.WorldPosition(world.Particles()[0]), Vector2(0.f, 0.f));
    EXPECT_EQ(local.WorldPosition(local.Particles()[0]), Vector2(5.f, 0.f));
}

TEST_F(ParticleEmitterTest, DirectionSpeedAndGravityMoveTheParticles) {
    ParticleEmitter& e = MakeEmitter();
    e.emissionRate = 0.f;
    e.direction = 0.f;  // along the object's x axis
    e.startSpeed = {2.f, 2.f};
    e.gravity = {0.f, -10.f};
    e.simulationSpace = SimulationSpace::World;
    e.transform().SetRotation(90.f);  // x axis points up
    Wake(e);
    e.Emit(1);
    StepSeconds(0.5);
    Vector2 p = e.Particles()[0].position;
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    // 2 * 0.5 - 0.5 * 10 * 0.25 = -0.25: already below the start. The slack covers the error of
    // moving in discrete steps. Gravity is not turned with the object, or x would have changed.
    EXPECT_NEAR(p.y, 2.f * 0.5f - 0.5f * 10.f * 0.25f, 0.1f);  // up at 2, falling
}

TEST_F(ParticleEmitterTest, ScaledTimeStopsThem) {
    ParticleEmitter& e = MakeEmitter();
    e.emissionRate = 20.f;
    Wake(e);
    Time::SetTimeScale(0.f);
    Step(30);
    EXPECT_EQ(e.ParticleCount(), 0);
    // The scale is static, so it is set back rather than left at zero.
    Time::SetTimeScale(1.f);
}

class ParticleDrawingTest : public RenderFixture {};

TEST_F(ParticleDrawingTest, ParticlesAreDrawnWithTheirColourOverTheirLife) {
    MakeCamera({0.f, 0.f, 0.f, 1.f});
    GameObject& object = GameObject::Create("Glow");
    auto& e = object.AddComponent<ParticleEmitter>();
    e.emissionRate = 0.f;
    e.startSpeed = {0.f, 0.f};
    e.startSize = {2.f, 2.f};
    e.startLifetime = {1.f, 1.f};
    e.startColor = {1.f, 0.f, 0.f, 1.f};
    e.colorAtDeath = {0.f, 0.f, 0.f, 1.f};
    e.Emit(1);
    Image young = Frame();
    EXPECT_GT(young.PixelAt(640, 360).r, 0.9f);        // the dot's centre
    EXPECT_LT(young.PixelAt(640 + 80, 360).r, 0.05f);  // outside its 72-pixel radius
    StepSeconds(0.5);
    // Half of the 1 s life is over, so red is midway from 1 to 0. The slack covers the extra time
    // that the drawn frames add to its age.
    EXPECT_NEAR(Frame().PixelAt(640, 360).r, 0.5f, 0.06f);
}

}  // namespace
}  // namespace rotavo::test
