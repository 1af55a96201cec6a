/*
 * Checks the rock seagull's life from perch to knockout: it sleeps until the helicopter comes
 * near, then hovers between random points above its start position, and drops when hit. The tests
 * read the bird's state, target and log entries while stepping frames or single physics steps.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "hazards/EffectReceiver.h"
#include "hazards/birds/BirdTest.h"
#include "hazards/birds/RockSeagull.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = SeagullState;

constexpr const char* ROCK_SEAGULL = "Hazards/Birds/RockSeagull";

class RockSeagullTest : public BirdTest {
protected:
    RockSeagull& Perched() {
        // The ground's top lies just under the perch: the box is centred at -0.7 and reaches from
        // -1.2 to -0.2.
        MakeGround(-0.2f);
        return TemplateInstance<RockSeagull>(ROCK_SEAGULL, {0.f, 0.f});
    }
    static bool TargetAboveThePerch(const RockSeagull& gull) {
        // Measured from the start position, a target lies at most one unit sideways and a whole
        // number of units, 5 to 13, up.
        const Vector3 offset = gull.target - gull.startPosition;
        return offset.x >= -1.f && offset.x <= 1.f && offset.y == std::round(offset.y) &&
               offset.y >= 5.f && offset.y <= 13.f;
    }
    GameObject& MakeGround(float top) { return Wall({0.f, top - 0.5f}, {20.f, 1.f}); }
};

TEST_F(RockSeagullTest, TakesOffOnceTheHelicopterIsWithinTenUnits) {
    RockSeagull& gull = Perched();
    PlayerLogic& helicopter = Helicopter({10.f, 0.f});
    Step(30);
    EXPECT_EQ(gull.state, State::SLEEP);
    // The distance is the root of 36 + 62.41, about 9.92, just inside ten units.
    helicopter.transform().SetPosition({6.f, 7.9f});
    Step(3);
    EXPECT_EQ(gull.state, State::ATTACK);
    EXPECT_TRUE(gull.animator->IsInState("Fly"));
    helicopter.transform().SetPosition({100.f, 0.f});
    Step(30);
    EXPECT_EQ(gull.state, State::ATTACK) << "once up, it stays up";
}

TEST_F(RockSeagullTest, HoversFromOneRandomPointAboveItsPerchToTheNext) {
    RockSeagull& gull = Perched();
    Helicopter({5.f, 0.f});
    Step();
    EXPECT_TRUE(TargetAboveThePerch(gull));
    EXPECT_GT(gull.mass, 0.f);
    std::set<float> targetsReached;
    float lowest = 1e9f;
    for (int step = 0; step < 50 * 60; ++step) {
        const Vector3 before = gull.target;
        StepPhysicsOnce();
        // A changed target means the old one was just reached, so the bird must still be close to
        // it.
        if (!(gull.target == before)) {
            EXPECT_LT(Vector2::Distance(gull.transform().Position().XY(), before.XY()), 0.6f);
            EXPECT_TRUE(TargetAboveThePerch(gull));
            // The set holds heights, so a point drawn again at the same height is not counted
            // twice.
            targetsReached.insert(before.y);
        }
        // The first five seconds are left out, as the bird is still climbing from its perch.
        if (step > 50 * 5) lowest = std::min(lowest, gull.transform().Position().y);
    }
    EXPECT_GE(targetsReached.size(), 3u) << "a minute of flying reaches several points";
    EXPECT_GT(lowest, 2.f) << "it carries its own weight and never comes down again";
}

TEST_F(RockSeagullTest, AnExplosionDropsItOutOfTheAirAndCountsOnce) {
    RockSeagull& gull = Perched();
    Helicopter({5.f, 0.f});
    StepSeconds(3.0);
    const float height = gull.transform().Position().y;
    ASSERT_GT(height, 3.f);
    EffectReceiver::Send(gull.gameObject(), EffectMessage::EXPLOSION);
    // A second knockout by another way must not be logged again.
    gull.Burned();
    EXPECT_EQ(gull.state, State::NEUTRALIZED);
    EXPECT_EQ(log->Count("NEUTRALIZE_SEAGULL"), 1);
    StepSeconds(1.0);
    EXPECT_LT(gull.transform().Position().y, height - 1.f);
    EXPECT_TRUE(gull.animator->IsInState("Burnt"));
}

}  // namespace
}  // namespace rotavo::test
