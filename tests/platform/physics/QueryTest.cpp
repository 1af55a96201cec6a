/*
 * Places posts, circles and crates at known positions and asks the static physics queries what
 * they find. Most tests compare the names of the hits, joined in the order returned, so a wrong
 * order fails just as a missing hit does. Ray and line results are expected nearest first, overlap
 * results in the order the colliders were added. A second fixture repeats some of the queries
 * under settings that leave out triggers and colliders containing the start point.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

constexpr int WALL = 11;
constexpr int GROUND = 14;

class QueryTest : public PhysicsTest {
protected:
    // Takes settings so that a derived fixture can change the query rules before the base fixture
    // is set up.
    explicit QueryTest(PhysicsSettings settings = {}) : PhysicsTest(settings) {}

    BoxCollider2D& Post(std::string name, float x, int layer) {
        BoxCollider2D& box = Box(Object(std::move(name), {x, 0.f}));
        box.gameObject().SetLayer(layer);
        return box;
    }
    // Three 1 x 1 posts along the x axis: a wall at 3, a plain one at 6, one ignoring rays at 9.
    void Posts() {
        Post("Near", 3.f, WALL);
        Post("Far", 6.f, Layers::DEFAULT);
        Post("Hidden", 9.f, Physics2D::IGNORE_RAYCAST_LAYER);
    }
    // Joins the names with single spaces in the order of the hits; no hits give an empty string.
    static std::string Names(const std::vector<RaycastHit2D>& hits) {
        std::string names;
        for (const RaycastHit2D& hit : hits)
            names += (names.empty() ? "" : " ") + hit.collider->gameObject().Name();
        return names;
    }
    static std::string Names(const std::vector<Collider2D*>& colliders) {
        std::string names;
        for (const Collider2D* c : colliders)
            names += (names.empty() ? "" : " ") + c->gameObject().Name();
        return names;
    }
};

TEST_F(QueryTest, ARayCastOnlySeesTheLayersOfItsMask) {
    Posts();
    struct Case {
        std::uint32_t mask;
        float distance;
        const char* hit;  // nullptr: nothing
        // Distance to the face the ray meets, half a unit before the post's centre: 3 - 0.5 = 2.5
        // for "Near".
        float at;
    } cases[] = {
        {Physics2D::DEFAULT_RAYCAST_LAYERS, Physics2D::INFINITE_DISTANCE, "Near", 2.5f},
        {Physics2D::DEFAULT_RAYCAST_LAYERS & ~(1u << WALL), Physics2D::INFINITE_DISTANCE, "Far",
         5.5f},
        {1u << Physics2D::IGNORE_RAYCAST_LAYER, Physics2D::INFINITE_DISTANCE, "Hidden", 8.5f},
        {0u, Physics2D::INFINITE_DISTANCE, nullptr, 0.f},
        {Physics2D::ALL_LAYERS, 2.f, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        // The last case admits every layer but allows a distance of 2, which ends short of the
        // first face at 2.5.
        RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            continue;
        }
        // Has to stop the test on a miss, because the next checks read through hit.collider.
        ASSERT_TRUE(hit) << "mask " << c.mask;
        EXPECT_EQ(hit.collider->gameObject().Name(), c.hit);
        EXPECT_NEAR(hit.distance, c.at, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.at, 1e-4f);
        EXPECT_EQ(hit.normal, Vector2(-1.f, 0.f));
    }
    // The default mask leaves "Hidden" out, although the ray has no end and passes through it.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f})), "Near Far");
    // The direction has length 2, yet the limit of 100 and the order still work from the far side.
    // "Hidden" appears because the mask admits its layer.
    EXPECT_EQ(Names(Physics2D::RaycastAll({12.f, 0.f}, {-2.f, 0.f}, 100.f, Physics2D::ALL_LAYERS)),
              "Hidden Far Near");
}

TEST_F(QueryTest, LineCastsStopAtTheirEnd) {
    Posts();
    EXPECT_EQ(Physics2D::Linecast({0.f, 0.f}, {4.f, 0.f}).collider->gameObject().Name(), "Near");
    // Ends at 2, half a unit before the face of "Near".
    EXPECT_FALSE(Physics2D::Linecast({0.f, 0.f}, {2.f, 0.f}));
    EXPECT_FALSE(Physics2D::Linecast({0.f, 1.f}, {8.f, 1.f}));  // passes above them
    EXPECT_EQ(Names(Physics2D::LinecastAll({0.f, 0.f}, {7.f, 0.f})), "Near Far");
    // A line of no length asks whether its point is inside something.
    EXPECT_EQ(Physics2D::Linecast({6.f, 0.f}, {6.f, 0.f}).collider->gameObject().Name(), "Far");
}

TEST_F(QueryTest, ARayStartingInsideAColliderHitsItAtItsOrigin) {
    Posts();
    // The origin is the centre of "Near", so there is no face to enter. The hit is reported at
    // distance 0 with a normal pointing back against the ray.
    RaycastHit2D hit = Physics2D::Raycast({3.f, 0.f}, {1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().Name(), "Near");
    EXPECT_FLOAT_EQ(hit.distance, 0.f);
    EXPECT_EQ(hit.normal, Vector2(-1.f, 0.f));
    EXPECT_EQ(Names(Physics2D::RaycastAll({3.f, 0.f}, {1.f, 0.f})), "Near Far");
}

TEST_F(QueryTest, HitsTellTheBodyOfTheColliderTheyMet) {
    Rigidbody2D& crate = Crate("Crate", {0.f, 5.f});
    crate.SetGravityScale(0.f);
    Post("Post", 3.f, Layers::DEFAULT);
    EXPECT_EQ(Physics2D::Raycast({0.f, 10.f}, {0.f, -1.f}).rigidbody(), &crate);
    // A post has a collider but no body, so the hit is valid while its rigidbody is null.
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).rigidbody(), nullptr);
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).transform()->gameObject().Name(), "Post");
}

TEST_F(QueryTest, OverlapQueriesFindWhatIsInsideInTheOrderTheWorldMetIt) {
    // The shapes overlap along x: "First" spans -0.5 to 0.5, "Second" 0.4 to 1.4 and "Third" -1.4
    // to -0.4. A circle of radius 0.5 at the origin therefore reaches these three, and "Away",
    // starting at 4.5, stays out.
    Post("First", 0.f, Layers::DEFAULT);
    Circle(Object("Second", {0.9f, 0.f}), 0.5f).gameObject().SetLayer(WALL);
    Post("Third", -0.9f, Layers::DEFAULT);
    Post("Away", 5.f, Layers::DEFAULT);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.f, 0.f}, 0.5f)), "First Second Third");
    EXPECT_EQ(Physics2D::OverlapCircle({0.f, 0.f}, 0.5f)->gameObject().Name(), "First");
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.f, 0.f}, 0.5f, 1u << WALL)), "Second");
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({5.f, 0.f}, {0.2f, 0.2f}, 45.f)), "Away");
    // The box spans 1.9 to 2.1, in the gap between "Second" and "Away".
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({2.f, 0.f}, {0.2f, 0.2f}, 0.f)), "");
    // 0.45 lies in the strip from 0.4 to 0.5 that "First" and "Second" share.
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.45f, 0.f})), "First Second");
    EXPECT_EQ(Physics2D::OverlapPoint({3.f, 3.f}), nullptr);
}

TEST_F(QueryTest, CollidersTellWhatTheyTouchAndOverlap) {
    BoxCollider2D& floor = Ground();
    floor.gameObject().SetLayer(GROUND);
    Rigidbody2D& crate = Crate("Crate", {0.f, 0.5f});
    Collider2D& box = *crate.GetComponent<Collider2D>();
    // Touching is a result of the simulation, so the world has to run before the contacts can be
    // asked for.
    StepSeconds(0.2);
    EXPECT_TRUE(box.IsTouching(floor));
    EXPECT_TRUE(box.IsTouchingLayers(1u << GROUND));
    EXPECT_FALSE(box.IsTouchingLayers(1u << WALL));
    EXPECT_TRUE(crate.IsTouchingLayers(1u << GROUND));
    EXPECT_TRUE(crate.IsTouching(floor));

    // No step follows here: the overlap query finds the colliders under the new zone at once, and
    // does not list the zone itself.
    BoxCollider2D& zone = Box(Object("Zone", {0.f, 0.5f}), {4.f, 4.f});
    zone.SetIsTrigger(true);
    EXPECT_EQ(Names(zone.OverlapColliders()), "Ground Crate");
    EXPECT_EQ(Names(zone.OverlapColliders(1u << GROUND)), "Ground");
}

class StrictQueryTest : public QueryTest {
protected:
    // Static because it is called for the base constructor's argument, before the fixture object
    // exists.
    static PhysicsSettings Strict() {
        PhysicsSettings settings;
        settings.queriesHitTriggers = false;
        settings.queriesStartInColliders = false;
        return settings;
    }
    StrictQueryTest() : QueryTest(Strict()) {}
};

TEST_F(StrictQueryTest, TheSettingsCanKeepTriggersAndStartingCollidersOutOfQueries) {
    Posts();
    // The zone spans 1 to 2, in front of "Near", so it would head the list if triggers were hit.
    Post("Zone", 1.5f, Layers::DEFAULT).SetIsTrigger(true);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f})), "Near Far");
    // Starts inside "Near", which is skipped, so the first hit is the next post along the ray.
    EXPECT_EQ(Physics2D::Raycast({3.f, 0.f}, {1.f, 0.f}).collider->gameObject().Name(), "Far");
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.f}), nullptr);
}

}  // namespace
}  // namespace rotavo::test
