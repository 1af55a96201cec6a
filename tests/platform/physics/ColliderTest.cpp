/*
 * Checks that collider shapes match their objects' transforms and stay consistent when these
 * change at run time. Some tests compare the world bounds directly after a change, without a step;
 * others let a ball or crate fall or fly at a shape and judge it by where the body ends up. The
 * rest follow contact events and log messages, to see that rebuilding, switching or rejecting a
 * shape is noticed exactly as often as it should be.
 */
#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/physics/ChainCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsTest.h"
#include "platform/physics/PolygonCollider2D.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ColliderTest : public PhysicsTest {
protected:
    // A weightless ball sent towards a point, to see where it stops.
    Rigidbody2D& Ball(Vector2 position, Vector2 velocity = {}, float radius = 0.25f) {
        // Gravity acts on the ball unless the caller turns it off: the cup test needs it for the
        // fall, while the edge test sets the scale to 0. The velocity is set last, once the body
        // has its circle.
        GameObject& ball = Object("Ball", position);
        Rigidbody2D& body = Body(ball);
        Circle(ball, radius);
        body.SetVelocity(velocity);
        return body;
    }
};

// Compares world bounds as centre and full size, not half extents; the label tells which case of a
// loop failed.
void ExpectBounds(const Collider2D& collider, Vector2 center, Vector2 size,
                  const std::string& label) {
    Bounds2D bounds = collider.Bounds();
    EXPECT_NEAR(bounds.center.x, center.x, 1e-4f) << label;
    EXPECT_NEAR(bounds.center.y, center.y, 1e-4f) << label;
    EXPECT_NEAR(bounds.size.x, size.x, 1e-4f) << label;
    EXPECT_NEAR(bounds.size.y, size.y, 1e-4f) << label;
}

TEST_F(ColliderTest, ABoxFollowsTheScaleAndIsMirroredWithIt) {
    // The expected centre is {10, 0} plus the offset {1, 0.5}, scaled and then rotated. Scale {-2,
    // -1} gives 10 - 2 = 8 and -0.5. A turn of 90 degrees takes the offset to {-0.5, 1}, hence
    // {9.5, 1}, and swaps width and height. Sizes stay positive under negative scales.
    struct Case {
        Vector3 scale;
        float rotation;
        Vector2 center, size;
    } cases[] = {
        {{1.f, 1.f, 1.f}, 0.f, {11.f, 0.5f}, {2.f, 1.f}},
        {{-1.f, 1.f, 1.f}, 0.f, {9.f, 0.5f}, {2.f, 1.f}},  // facing left: the offset flips
        {{2.f, 1.f, 1.f}, 0.f, {12.f, 0.5f}, {4.f, 1.f}},
        {{-2.f, -1.f, 1.f}, 0.f, {8.f, -0.5f}, {4.f, 1.f}},
        {{1.f, 1.f, 1.f}, 90.f, {9.5f, 1.f}, {1.f, 2.f}},
    };
    // Run without and with a body, because the shape must come out the same whether it is static
    // or attached.
    for (bool withBody : {false, true}) {
        for (const Case& c : cases) {
            GameObject& object = Object("Crate", {10.f, 0.f});
            object.transform().SetLocalScale(c.scale);
            object.transform().SetRotation(c.rotation);
            if (withBody) Body(object, RigidbodyType2D::Kinematic);
            BoxCollider2D& box = Box(object, {2.f, 1.f});
            box.SetOffset({1.f, 0.5f});
            std::string label =
                std::string(withBody ? "body" : "static") + " scale x " + std::to_string(c.scale.x);
            ExpectBounds(box, c.center, c.size, label);
            // Turning the scale over at run time rebuilds it the same way.
            object.transform().SetLocalScale({-c.scale.x, c.scale.y, 1.f});
            object.transform().SetLocalScale(c.scale);
            ExpectBounds(box, c.center, c.size, label + " rebuilt");
            Destroy(object);
        }
        Step();
    }
}

TEST_F(ColliderTest, AMirroredParentMirrorsItsChildrensColliders) {
    GameObject& module = Object("Module", {0.f, 0.f});
    GameObject& wall = Object("Wall", {3.f, 0.f}, &module.transform());
    BoxCollider2D& box = Box(wall, {1.f, 4.f});
    CircleCollider2D& knob = Circle(wall, 0.5f);
    knob.SetOffset({1.f, 0.f});
    // Flipped after the colliders exist, so they have to be rebuilt from a change in their parent.
    // The knob sits at 3 + 1 = 4 and has to land at -4, which mirrors its offset too.
    module.transform().SetLocalScale({-1.f, 1.f, 1.f});
    ExpectBounds(box, {-3.f, 0.f}, {1.f, 4.f}, "box");
    ExpectBounds(knob, {-4.f, 0.f}, {1.f, 1.f}, "circle");
    // A circle stays round under uneven scale, with the larger of the two.
    wall.transform().SetLocalScale({1.f, 3.f, 1.f});
    // The wall's world scale is now {-1, 3}. The larger magnitude, 3, multiplies the diameter of
    // 1, and the offset along x keeps its length.
    ExpectBounds(knob, {-4.f, 0.f}, {3.f, 3.f}, "stretched circle");
}

TEST_F(ColliderTest, MirroredAndConcavePolygonsStaySolid) {
    // A cup: 4 wide, walls 0.5 thick, its inside floor at y = 0.5, open at the top.
    std::vector<Vector2> cup{{-2.f, 0.f},  {2.f, 0.f},    {2.f, 3.f},   {1.5f, 3.f},
                             {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3.f}, {-2.f, 3.f}};
    for (float scaleX : {1.f, -1.f}) {
        GameObject& holder = Object("Cup", {0.f, 0.f});
        // Mirroring reverses the order in which the outline runs around the cup, and the shape
        // must remain solid all the same.
        holder.transform().SetLocalScale({scaleX, 1.f, 1.f});
        holder.AddComponent<PolygonCollider2D>().SetPoints(cup);
        Rigidbody2D& ball = Ball({0.7f * scaleX, 5.f});
        StepSeconds(2.0);
        // The ball rests at the floor's 0.5 plus its radius of 0.25. Were the hollow filled in, as
        // a convex hull would do, it would stop on the rim, above y = 3.
        EXPECT_NEAR(ball.transform().Position().y, 0.75f, 0.02f) << "scale " << scaleX;
        EXPECT_LT(std::fabs(ball.transform().Position().x), 1.3f);
        Destroy(holder);
        Destroy(ball.gameObject());
        Step();
    }
}

TEST_F(ColliderTest, EdgesAreSolidFromBothSidesChainsFromOne) {
    struct Case {
        bool chain;
        float scaleX;
        float fromY, speed;
        bool stopped;
    } cases[] = {
        {false, 1.f, 2.f, -5.f, true},
        {false, 1.f, -2.f, 5.f, true},  // an edge both ways
        {true, 1.f, 2.f, -5.f, true},
        {true, 1.f, -2.f, 5.f, false},  // a chain drawn right to left
        {true, -1.f, 2.f, -5.f, true},
        {true, -1.f, -2.f, 5.f, false},  // mirrored, still solid on top
    };
    for (const Case& c : cases) {
        GameObject& line = Object("Line", {0.f, 0.f});
        line.transform().SetLocalScale({c.scaleX, 1.f, 1.f});
        // The points run right to left, which makes the chain solid from above. A scale of -1
        // would turn that direction round, so the mirrored cases check that the solid side stays
        // on top.
        std::vector<Vector2> points{{5.f, 0.f}, {0.f, 0.f}, {-5.f, 0.f}};
        if (c.chain)
            line.AddComponent<ChainCollider2D>().SetPoints(points);
        else
            line.AddComponent<EdgeCollider2D>().SetPoints(points);
        Rigidbody2D& ball = Ball({0.f, c.fromY}, {0.f, c.speed});
        ball.SetGravityScale(0.f);
        StepSeconds(1.0);
        // Unhindered, the ball would go from 2 to -3 in a second. Stopped means it came closer
        // than its start yet is still on the side it came from; a positive product of the two
        // heights says so.
        bool stopped = std::fabs(ball.transform().Position().y) < 2.f &&
                       c.fromY * ball.transform().Position().y > 0.f;
        EXPECT_EQ(stopped, c.stopped)
            << (c.chain ? "chain" : "edge") << " scale " << c.scaleX << " from " << c.fromY;
        Destroy(line);
        Destroy(ball.gameObject());
        Step();
    }
}

TEST_F(ColliderTest, ResizingABodyKeepsItsContacts) {
    // The winch shortens its rope pieces every frame; nothing touching them should flicker.
    Ground();
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.5f});
    ContactLog& log = crate.gameObject().AddComponent<ContactLog>();
    StepSeconds(0.2);
    // The scale grows by 0.05 a step, up to 2 at i = 20. If a resize recreated the contact, an
    // exit and a second enter would appear in the sequence, where repeated stays show as one.
    for (int i = 1; i <= 20; ++i) {
        crate.transform().SetLocalScale({1.f + 0.05f * i, 1.f, 1.f});
        Step();
    }
    EXPECT_EQ(log.Sequence(), "CollisionEnter:Ground CollisionStay:Ground");
    EXPECT_NEAR(crate.GetComponent<Collider2D>()->Bounds().size.x, 2.f, 1e-4f);
}

TEST_F(ColliderTest, MovingOrRemovingAStaticColliderWakesWhatRestsOnIt) {
    BoxCollider2D& shelf = Ground();
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.5f});
    StepSeconds(2.0);
    // The crate must really be asleep, since an awake one would fall anyway and prove nothing
    // about waking.
    ASSERT_TRUE(crate.IsSleeping());
    // The ground's top lies 0.5 above its centre, so it moves to -3 and the crate comes to rest at
    // -3 + 0.5 = -2.5.
    shelf.transform().SetPosition({0.f, -3.5f, 0.f});
    StepSeconds(1.5);
    EXPECT_NEAR(crate.transform().Position().y, -2.5f, 0.02f);
    StepSeconds(2.0);
    ASSERT_TRUE(crate.IsSleeping());
    shelf.SetEnabled(false);
    StepSeconds(0.5);
    EXPECT_LT(crate.transform().Position().y, -3.f);
}

TEST_F(ColliderTest, ATriggerLetsBodiesThroughAndTheSwitchIsHeard) {
    BoxCollider2D& floor = Ground();
    ContactLog& log = floor.gameObject().AddComponent<ContactLog>();
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.5f});
    StepSeconds(0.5);
    // Switched while the crate rests on it: the collision has to end and a trigger contact begin.
    // In 25 steps the crate falls about 1.28, to y = -0.78, where it still overlaps the floor, so
    // no TriggerExit is expected.
    floor.SetIsTrigger(true);
    StepSeconds(0.5);
    EXPECT_LT(crate.transform().Position().y, 0.f);
    EXPECT_EQ(log.Sequence(),
              "CollisionEnter:Crate CollisionStay:Crate CollisionExit:Crate TriggerEnter:Crate "
              "TriggerStay:Crate");
}

TEST_F(ColliderTest, ADegenerateOutlineIsReportedAndLeftOut) {
    LogCapture log;
    BoxCollider2D& flat = Box(Object("Flat"), {2.f, 0.f});
    EXPECT_FALSE(flat.IsSimulated());
    EXPECT_EQ(log.Count("Flat: BoxCollider2D: "), 1);
    // Giving the box a height brings it into the simulation without adding the component again.
    // Its half extents are then 1 and 0.5, so {0.9, 0.4} is inside and {1.1, 0} outside.
    flat.SetSize({2.f, 1.f});
    EXPECT_TRUE(flat.IsSimulated());
    EXPECT_TRUE(flat.OverlapPoint({0.9f, 0.4f}));
    EXPECT_FALSE(flat.OverlapPoint({1.1f, 0.f}));
    auto& lonely = Object("Lonely").AddComponent<PolygonCollider2D>();
    // The first and third sides cross at {0.5, 0.5}, so the outline encloses no single area. One
    // message is expected for the whole object, which means that adding the still empty component
    // reports nothing.
    lonely.SetPoints({{0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}, {1.f, 0.f}});  // crosses itself
    EXPECT_FALSE(lonely.IsSimulated());
    EXPECT_EQ(log.Count("Lonely: PolygonCollider2D: "), 1);
}

}  // namespace
}  // namespace rotavo::test
