/*
 * Builds ropes from a small link template between two objects, runs the physics and checks where
 * the links, the load and the drawn lines end up. The settings passed at creation choose which
 * ends are locked, whether the end object is connected, and how the rope is drawn. Breaking a
 * segment parts the rope, which shows both in the motion of the load and in the number of line
 * bands. The tests rely on a four metre span giving ten links, numbered from A to B.
 */
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Template.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/Rope2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo::test {
namespace {

using namespace platform;

// A 0.4 m link drawn with a sprite: ten of them fill four metres with the rope's overlap.
class RopeTest : public PhysicsTest {
protected:
    RopeTest()
        : link("Test/Link", "Link.json", std::make_unique<nlohmann::json>(nlohmann::json::parse(R"({
                   "name": "Link",
                   "components": [
                     {"type": "SpriteRenderer", "size": [0.4, 0.1]},
                     {"type": "BoxCollider2D", "size": [0.4, 0.08]},
                     {"type": "Rigidbody2D"}
                   ]})"))) {
        // The link names a SpriteRenderer, so the render components have to be registered before a
        // test makes a rope from it.
        RegisterRenderComponents();
    }

    // Each call adds a new holder object for the rope; segment 0 will be at the end of a, the last
    // one at the end of b.
    Rope2D& Make(Transform& a, Transform& b, RopeSettings settings) {
        GameObject& holder = Object("Chains Holder");
        Rope2D* rope = Rope2D::Create(holder, link, a, b, settings);
        EXPECT_NE(rope, nullptr);
        return *rope;
    }
    static float Y(const RopeSegment2D& segment) { return segment.transform().Position().y; }

    Template link;
};

TEST_F(RopeTest, SegmentsAreLaidEvenlyFromAToBAndTaggedForExplosions) {
    GameObject& a = Object("A", {0.f, 0.f});
    GameObject& b = Object("B", {4.f, 0.f});
    Rope2D& rope = Make(a.transform(), b.transform(), {});
    // The checks below index the segments by number, so a wrong count ends the test here.
    ASSERT_EQ(rope.SegmentCount(), 10);
    for (int k = 0; k < rope.SegmentCount(); ++k) {
        RopeSegment2D& segment = *rope.Segment(k);
        EXPECT_EQ(segment.gameObject().Tag(), Rope2D::SEGMENT_TAG);
        // Positions are link centres: half a link from A, then 0.4 apart, so link 0 is at 0.2 and
        // link 9 at 3.8.
        EXPECT_NEAR(segment.transform().Position().x, 0.2f + 0.4f * static_cast<float>(k), 1e-4f);
        // Every link but the first hangs on the one before it.
        EXPECT_EQ(segment.gameObject().GetComponents<Joint2D>().size(), k == 0 ? 0u : 1u) << k;
    }
}

TEST_F(RopeTest, LockedEndsHoldAndTheMiddleSags) {
    GameObject& a = Object("A", {0.f, 0.f});
    GameObject& b = Object("B", {4.f, 0.f});
    RopeSettings settings;
    settings.lockFirstSegment = settings.lockLastSegment = true;
    Rope2D& rope = Make(a.transform(), b.transform(), settings);
    // Gives the slack time to fall before the sag is measured.
    StepSeconds(2.0);
    EXPECT_NEAR(Y(*rope.Segment(0)), 0.f, 1e-4f);
    EXPECT_NEAR(Y(*rope.Segment(9)), 0.f, 1e-4f);
    EXPECT_LT(Y(*rope.Segment(5)), -0.05f) << "a rope, not a rod";
    EXPECT_GT(Y(*rope.Segment(5)), -1.5f) << "still held at both ends";
}

TEST_F(RopeTest, AConnectedLoadHangsUntilAnExplosionBreaksASegment) {
    GameObject& a = Object("A", {0.f, 0.f});
    // The load starts straight below A, so the rope is laid downwards and takes the weight once
    // the world steps.
    Rigidbody2D& load = Crate("Load", {0.f, -2.f}, {0.5f, 0.5f});
    RopeSettings settings;
    settings.lockFirstSegment = true;
    settings.connectToB = true;
    Rope2D& rope = Make(a.transform(), load.transform(), settings);
    StepSeconds(2.0);
    // The load started at -2; the margin of 0.4 allows for some give in the joints, but not for a
    // fall.
    EXPECT_GT(load.transform().Position().y, -2.4f) << "held by the rope";

    rope.Segment(2)->Break();
    rope.Segment(2)->Break();  // a second blast in reach changes nothing
    // The load was near -2, so it has to fall about three more metres within this second, which it
    // could not do while still attached.
    StepSeconds(1.0);
    EXPECT_TRUE(rope.Segment(2)->IsBroken());
    EXPECT_LT(load.transform().Position().y, -5.f) << "dropped with the rope below the cut";
    // The first link hangs down from A, so its centre is half a link, 0.2, below it.
    EXPECT_NEAR(Y(*rope.Segment(0)), -0.2f, 0.05f) << "the locked top stays";
}

TEST_F(RopeTest, ConnectedEndsUseAFreeDistanceJointOnThePoint) {
    GameObject& a = Object("A", {0.f, 0.f});
    Rigidbody2D& load = Crate("Load", {0.f, -2.f}, {0.5f, 0.5f});
    // Added before the rope and connected to nothing, so the rope can take it over. The count of
    // one afterwards shows that no second joint was made.
    DistanceJoint2D& spare = load.gameObject().AddComponent<DistanceJoint2D>();
    RopeSettings settings;
    settings.lockFirstSegment = true;
    settings.connectToB = true;
    Rope2D& rope = Make(a.transform(), load.transform(), settings);
    Step();
    EXPECT_EQ(load.gameObject().GetComponents<DistanceJoint2D>().size(), 1u);
    EXPECT_EQ(spare.ConnectedBody(),
              rope.Segment(rope.SegmentCount() - 1)->GetComponent<Rigidbody2D>());
}

TEST_F(RopeTest, HiddenEndSegmentsAreNotDrawn) {
    GameObject& a = Object("A", {0.f, 0.f});
    GameObject& b = Object("B", {4.f, 0.f});
    RopeSettings settings;
    settings.hideEndSegments = true;
    Rope2D& rope = Make(a.transform(), b.transform(), settings);
    for (int k = 0; k < rope.SegmentCount(); ++k) {
        // Just the outermost links are hidden: 0 and 9 of the ten.
        bool end = k == 0 || k == rope.SegmentCount() - 1;
        EXPECT_EQ(rope.Segment(k)->GetComponent<SpriteRenderer>()->Enabled(), !end) << k;
    }
}

TEST_F(RopeTest, AsALineItDrawsOneBandPerIntactRun) {
    GameObject& a = Object("A", {0.f, 0.f});
    GameObject& b = Object("B", {4.f, 0.f});
    RopeSettings settings;
    settings.drawAsLine = true;
    settings.hideEndSegments = true;
    settings.lockFirstSegment = settings.lockLastSegment = true;
    settings.lineWidth = 0.05f;
    Rope2D& rope = Make(a.transform(), b.transform(), settings);
    // The line is looked at after a step, once the rope has had a chance to update it.
    Step();
    std::vector<LineRenderer*> lines = rope.gameObject().GetComponentsInChildren<LineRenderer>();
    ASSERT_EQ(lines.size(), 1u);
    // A visible link in the middle loses its sprite too, since the line is drawn in its place.
    EXPECT_FALSE(rope.Segment(4)->GetComponent<SpriteRenderer>()->Enabled());
    // Eight visible links, plus the band's two outer ends.
    EXPECT_EQ(lines[0]->PositionCount(), 10);
    // Link 0 covers 0 to 0.4 and is hidden, so the band begins where link 1 does.
    EXPECT_NEAR(lines[0]->positions.front().x, 0.4f, 1e-3f) << "starts past the hidden link";
    EXPECT_FLOAT_EQ(lines[0]->startWidth, 0.05f);

    rope.Segment(4)->Break();
    // The break shows in the lines after the next step, and the renderers are fetched again
    // because a second one has joined them.
    Step();
    lines = rope.gameObject().GetComponentsInChildren<LineRenderer>();
    ASSERT_EQ(lines.size(), 2u);
    // Links 1 to 8 were visible. Without link 4 the runs are 1 to 3 and 5 to 8, three and four
    // links, each with two outer ends added.
    EXPECT_EQ(lines[0]->PositionCount(), 3 + 2);
    EXPECT_EQ(lines[1]->PositionCount(), 4 + 2);
}

TEST_F(RopeTest, ASegmentWithoutLengthMakesNoRope) {
    // This template has neither a sprite nor a collider from which a link length could be taken.
    Template empty("Test/Empty", "Empty.json",
                   std::make_unique<nlohmann::json>(nlohmann::json::parse(R"({"name": "E"})")));
    GameObject& a = Object("A", {0.f, 0.f});
    GameObject& b = Object("B", {4.f, 0.f});
    GameObject& holder = Object("Chains Holder");
    EXPECT_EQ(Rope2D::Create(holder, empty, a.transform(), b.transform(), {}), nullptr);
    // Here the link has a length, but both ends are the same point, so there is no distance to
    // fill.
    EXPECT_EQ(Rope2D::Create(holder, link, a.transform(), a.transform(), {}), nullptr);
}

}  // namespace
}  // namespace rotavo::test
