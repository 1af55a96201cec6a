/*
 * Checks which way the fuselage faces and when a full turn counts as a somersault. Facing follows
 * a target, a person or the raft, and is read from the sign of the body's x scale. Somersaults are
 * driven by setting the rotation one frame at a time and are counted through a log line. Kinematic
 * bodies keep gravity from moving the helicopter meanwhile.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/HelicopterTest.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"

namespace rotavo::test {
namespace {

using namespace platform;

class FacingTest : public HelicopterTest {
protected:
    float BodyScaleX(const PlayerLogic& helicopter) const {
        return helicopter.transform().Find("Body")->LocalScale().x;
    }
};

TEST_F(FacingTest, TheFuselageTurnsOnlyOnceTheTargetIsMoreThanOneUnitAside) {
    PlayerLogic& helicopter = MakeHelicopter({3.f, 0.f}, RigidbodyType2D::Kinematic);
    GameObject& raft = Marker("Raft", 2.f);
    struct Move {
        float raftX;
        bool flipped;
    };
    // Within a unit either side the facing stays as it was.
    const std::vector<Move> moves = {{2.f, false},   {1.99f, true}, {3.f, true}, {4.f, true},
                                     {4.01f, false}, {2.5f, false}, {1.5f, true}};
    for (const Move& move : moves) {
        raft.transform().SetPosition({move.raftX, 0.f});
        Step();
        EXPECT_EQ(helicopter.isFlipped, move.flipped) << move.raftX;
        EXPECT_FLOAT_EQ(BodyScaleX(helicopter), move.flipped ? -0.8f : 0.8f) << move.raftX;
    }
    // Only x is mirrored; the other axes keep their size.
    Vector3 scale = helicopter.transform().Find("Body")->LocalScale();
    EXPECT_FLOAT_EQ(scale.y, 0.8f);
    EXPECT_FLOAT_EQ(scale.z, 1.f);
}

TEST_F(FacingTest, ThePeopleComeFirstUnlessAPersonIsCarried) {
    Marker("Raft", 10.f);
    // The person at -3 is nearer than this one, which comes into play only after the other is
    // destroyed.
    Person(-6.f);
    GameObject& near = Person(-3.f).gameObject();
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
    Step();
    EXPECT_TRUE(helicopter.isFlipped) << "the nearest person is on the left";

    helicopter.carrying = true;
    Step();
    EXPECT_FALSE(helicopter.isFlipped) << "with a person on board it heads for the raft";

    helicopter.carrying = false;
    near.transform().SetPosition({3.f, 0.f});
    Step();
    EXPECT_FALSE(helicopter.isFlipped) << "the nearest is now on the right";

    // A person who left the scene: the list is drawn up again from everyone present.
    Destroy(near);
    Step(2);
    EXPECT_EQ(helicopter.humans.size(), 1u);
    // The person left at -6 wins over the raft at 10, so the helicopter turns left again.
    EXPECT_TRUE(helicopter.isFlipped);
}

TEST_F(FacingTest, WithNoRaftAndNobodyTheFacingStays) {
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
    Step(3);
    EXPECT_FALSE(helicopter.isFlipped);
    EXPECT_FLOAT_EQ(BodyScaleX(helicopter), 0.8f);
}

struct SomersaultCase {
    const char* name;
    std::vector<float> turns;  // the helicopter's rotation, one frame each
    int completed;
    bool forward;  // flags left at the end
    bool backward;
};

class SomersaultTest : public HelicopterTest, public ::testing::WithParamInterface<SomersaultCase> {
protected:
    SomersaultTest() : wasDevelopment(Logger::IsDevelopmentBuild()) {
        // The setting is shared by the whole program, so the old value is kept and put back in the
        // destructor for the tests that follow.
        Logger::SetDevelopmentBuild(true);
    }
    ~SomersaultTest() override { Logger::SetDevelopmentBuild(wasDevelopment); }

    bool wasDevelopment;
};

TEST_P(SomersaultTest, AFullTurnThroughTheRightWindowCounts) {
    const SomersaultCase& c = GetParam();
    PlayerLogic& helicopter = MakeHelicopter({}, RigidbodyType2D::Kinematic);
    Step();
    LogCapture log;
    for (float z : c.turns) {
        helicopter.transform().SetRotation(z);
        Step();
    }
    EXPECT_EQ(log.Count("Somersault done"), c.completed);
    EXPECT_EQ(helicopter.doingSomeraultForward, c.forward);
    EXPECT_EQ(helicopter.doingSomersaultBackward, c.backward);
}

// Reaching 85 starts a forward turn and 356 completes it; slipping back to 79 abandons it, and
// jumping from 45 to 95 starts none. Backward is the mirror image with 265, 4 and 275. Negative
// angles count the same, as -95 is 265 and -356 is 4.
INSTANTIATE_TEST_SUITE_P(
    Turns, SomersaultTest,
    ::testing::Values(
        SomersaultCase{"Forward", {0, 45, 85, 180, 270, 356}, 1, false, false},
        SomersaultCase{"ForwardUnderway", {0, 45, 85, 180}, 0, true, false},
        SomersaultCase{"ForwardAbandoned", {0, 85, 79, 180, 356}, 0, false, false},
        SomersaultCase{"ForwardSkippingTheWindow", {0, 45, 95, 180, 356}, 0, false, false},
        SomersaultCase{"Backward", {0, 315, 265, 180, 90, 4}, 1, false, false},
        SomersaultCase{
            "BackwardByNegativeAngles", {0, -45, -95, -180, -270, -356}, 1, false, false},
        SomersaultCase{"BackwardAbandoned", {0, 315, 265, 275, 180, 4}, 0, false, false},
        SomersaultCase{"TwoInARow", {85, 356, 85, 356}, 2, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rotavo::test
