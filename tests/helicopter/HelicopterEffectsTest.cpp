/*
 * Checks the effects around the helicopter: the spray its rotor raises, the speed limiter, and
 * effects that remove themselves. The spray finds the helicopter by its player tag, follows it
 * sideways and sets its emission from the height between them. It is tested first on a hand-built
 * object and then on the real template.
 */
#include <gtest/gtest.h>

#include "helicopter/ChopperLandingParticle.h"
#include "helicopter/EffectLifetime.h"
#include "helicopter/MaxSpeed.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "progress/Constants.h"
#include "support/EngineTest.h"
#include "support/TemplateInstance.h"

namespace rotavo::test {
namespace {

using namespace platform;

class HelicopterEffectsTest : public EngineTest {};

TEST_F(HelicopterEffectsTest, TheDownwashFollowsTheHelicopterAndSpraysHarderTheLowerItFlies) {
    GameObject& spray = GameObject::Create(scene(), "Downwash");
    spray.transform().SetPosition({0.f, -3.f});
    ParticleEmitter* emitters[2];
    int i = 0;
    for (const char* name :
         {ChopperLandingParticle::STEAM_EMITTER, ChopperLandingParticle::WATER_EMITTER})
        emitters[i++] =
            &GameObject::Create(scene(), name, &spray.transform()).AddComponent<ParticleEmitter>();
    auto& downwash = spray.AddComponent<ChopperLandingParticle>();
    Step(2);
    // The helicopter is created only afterwards, so the spray must cope without one and pick it up
    // later.
    EXPECT_EQ(downwash.emissionRate, 0.f) << "no helicopter yet, no spray";

    GameObject& helicopter = GameObject::Create(scene(), "Helicopter");
    helicopter.SetTag(Constants::TAG_PLAYER);
    struct Height {
        float y;
        float rate;
    };
    // Nothing from 7 units up, 5 a second per unit below that, at most 20.
    for (Height h : {Height{6.f, 0.f}, Height{4.f, 0.f}, Height{2.f, 10.f}, Height{0.f, 20.f},
                     Height{-2.f, 20.f}}) {
        helicopter.transform().SetPosition({4.f, h.y});
        Step(3);
        EXPECT_FLOAT_EQ(downwash.emissionRate, h.rate) << h.y;
        for (ParticleEmitter* emitter : emitters) EXPECT_FLOAT_EQ(emitter->emissionRate, h.rate);
        EXPECT_FLOAT_EQ(spray.transform().Position().x, 4.f);
        // Only x follows; the spray keeps its own height at the water.
        EXPECT_FLOAT_EQ(spray.transform().Position().y, -3.f);
    }
}

TEST_F(HelicopterEffectsTest, TheLevelsDownwashSpraysFromSevenUnitsAboveTheWaterDown) {
    GameObject* downwash = &TemplateInstance("Helicopter/RotorDownwash", {0.f, 3.f});
    GameObject& helicopter = GameObject::Create(scene(), "Helicopter");
    helicopter.SetTag(Constants::TAG_PLAYER);
    Step();
    // The template stands at y = 3, so the heights are added to that. This shows they are measured
    // from the spray and not from zero.
    for (auto [height, rate] : {std::pair{7.f, 0.f}, {5.f, 10.f}, {3.f, 20.f}, {1.f, 20.f}}) {
        helicopter.transform().SetPosition({-12.f, 3.f + height});
        Step(2);
        for (const char* name :
             {ChopperLandingParticle::STEAM_EMITTER, ChopperLandingParticle::WATER_EMITTER}) {
            Transform* child = downwash->transform().Find(name);
            ASSERT_NE(child, nullptr) << name;
            EXPECT_FLOAT_EQ(child->gameObject().GetComponent<ParticleEmitter>()->emissionRate, rate)
                << name << " at " << height;
        }
    }
}

TEST_F(HelicopterEffectsTest, TheSpeedLimiterKeepsTheDirectionAndCutsTheSpeed) {
    GameObject& crate = GameObject::Create(scene(), "Crate");
    auto& body = crate.AddComponent<Rigidbody2D>();
    // Without gravity the limiter is the only thing here that changes the velocity.
    body.SetGravityScale(0.f);
    crate.AddComponent<MaxSpeed>().maxSpeed = 10.f;
    Step();
    body.SetVelocity({6.f, 8.f});
    Step(3);
    EXPECT_NEAR(body.Velocity().x, 6.f, 1e-4f) << "at the limit: untouched";
    // The length is 50, five times the limit, so both parts are divided by five: (6, -8). The
    // first velocity, (6, 8), has length 10 and passes unchanged.
    body.SetVelocity({30.f, -40.f});
    Step(3);
    EXPECT_NEAR(body.Velocity().x, 6.f, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, -8.f, 1e-4f);
}

TEST_F(HelicopterEffectsTest, OneShotEffectsRemoveThemselvesOnceTheirParticlesAndSoundsAreDone) {
    for (const char* effect : {"Helicopter/Sparks", "Helicopter/Explosion"}) {
        // The Ref can be tested after the effect has destroyed itself, which a plain pointer could
        // not tell.
        Ref<GameObject> instance(&TemplateInstance(effect, Vector3()));
        EXPECT_NE(instance->GetComponent<EffectLifetime>(), nullptr) << effect;
        Step(3);
        EXPECT_TRUE(instance) << effect << " is still showing";
        StepSeconds(5.0);
        EXPECT_FALSE(instance) << effect;
    }
}

}  // namespace
}  // namespace rotavo::test
