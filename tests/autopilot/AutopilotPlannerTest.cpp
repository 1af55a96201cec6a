#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "helicopter/AutopilotPlanner.h"
#include "helicopter/AutopilotTerrain.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

constexpr float FLOOR = 3.5f;
constexpr float CEILING = 10.f;
constexpr float BOTTOM = 0.f;  // where the module boxes stand, under the floor

// A strip of boxes standing in for the modules, and a helicopter flying over it.
class AutopilotPlannerTest : public EngineTest {
protected:
    GameObject& Block(const std::string& name, float left, float right, float top,
                      float bottom = BOTTOM) {
        GameObject& block = GameObject::Create(name);
        block.transform().SetPosition({(left + right) / 2.f, (top + bottom) / 2.f, 0.f});
        block.AddComponent<BoxCollider2D>().SetSize({right - left, top - bottom});
        return block;
    }

    AutopilotTerrain Terrain(GameObject* helicopter = nullptr) {
        Physics2D::SyncTransforms();
        return AutopilotTerrain(CEILING + 2.f, FLOOR - 1.f, helicopter);
    }

    static AutopilotView View(Vector2 position, float hangDepth = 1.8f) {
        AutopilotView view;
        view.position = position;
        view.end = position - Vector2(0.f, hangDepth);  // hanging straight down
        view.hangDepth = hangDepth;
        view.floor = FLOOR;
        view.ceiling = CEILING;
        return view;
    }

    AutopilotPlanner planner;
};

TEST_F(AutopilotPlannerTest, TheTargetIsTheNearestPersonAndTheEarlierOfTwoEquallyNear) {
    struct Case {
        std::vector<Vector2> people;
        std::optional<size_t> chosen;
    } cases[] = {
        {{}, std::nullopt},
        {{{10.f, 5.f}}, 0},
        {{{10.f, 5.f}, {-4.f, 5.f}, {6.f, 5.f}}, 1},
        {{{3.f, 5.f}, {-3.f, 5.f}}, 0},
        {{{0.f, 9.f}, {2.f, 5.f}}, 1},  // straight up is farther than a little sideways
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutopilotPlanner::ChooseTarget({0.f, 5.f}, c.people), c.chosen)
            << c.people.size() << " people";
}

TEST_F(AutopilotPlannerTest, ARunnerIsMetAtASpotOfTheirWayAndAStandingPersonWhereTheyAre) {
    constexpr float RUN = 1.2f;
    const Vector2 person(4.f, 5.2f);
    struct Case {
        const char* what;
        std::optional<Vector2> kept;
        Vector2 velocity;
        Vector2 met;
    } cases[] = {
        {"standing", std::nullopt, {0.f, 0.f}, person},
        {"standing where a spot was kept", Vector2(2.f, 5.2f), {0.1f, 0.f}, person},
        {"running, no spot yet", std::nullopt, {RUN, 0.f}, person},
        {"running on past the kept spot", Vector2(2.f, 5.2f), {RUN, 0.f}, {2.f, 5.2f}},
        {"running back towards it", Vector2(2.f, 5.2f), {-RUN, 0.f}, {2.f, 5.2f}},
        // Fallen off their deck: their way is somewhere else now.
        {"running a level lower", Vector2(2.f, 6.2f), {RUN, 0.f}, person},
    };
    for (const Case& c : cases) {
        Vector2 met = AutopilotPlanner::MeetingPoint(c.kept, person, c.velocity);
        EXPECT_FLOAT_EQ(met.x, c.met.x) << c.what;
        EXPECT_FLOAT_EQ(met.y, c.met.y) << c.what;
    }
}

TEST_F(AutopilotPlannerTest, TheTerrainIsTheHighestSolidTopAndIgnoresWhatIsNotInTheWay) {
    Block("Deck", 2.f, 6.f, 5.f);
    Block("Tower", 4.f, 4.3f, 8.f);  // thinner than a column
    GameObject& zone = Block("Goal Zone", -6.f, -2.f, 7.f);
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject& person = Block("Person", -1.f, -0.5f, 6.f);
    person.SetLayer(Layers::NameToLayer("Human"));
    GameObject& helicopter = Block("Helicopter", 10.f, 11.f, 9.f);
    Block("Rung", 10.2f, 10.4f, 7.f).transform().SetParent(&helicopter.transform());
    Block("Barrel", 14.f, 14.5f, 5.f).SetLayer(Layers::NameToLayer("Hazard"));

    AutopilotTerrain terrain = Terrain(&helicopter);
    struct Case {
        float x0, x1;
        float highest;
    } cases[] = {
        {2.5f, 3.5f, 5.f},
        {3.f, 4.1f, 8.f},
        {6.5f, 3.5f, 8.f},           // either order
        {-6.f, -2.f, FLOOR - 1.f},   // trigger zones are no terrain
        {-1.f, -0.5f, FLOOR - 1.f},  // nor are people
        {9.5f, 11.5f, FLOOR - 1.f},  // nor the helicopter and its chain
        {14.f, 14.4f, 5.f + AutopilotTerrain::HAZARD_CLEARANCE},  // a hazard is given room
        {20.f, 30.f, FLOOR - 1.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(terrain.HighestIn(c.x0, c.x1), c.highest, 1e-3f) << c.x0 << ".." << c.x1;
}

TEST_F(AutopilotPlannerTest, ItGetsOutOfThePathOfTheSoonestThreatThatWouldPassClose) {
    AutopilotView view = View({0.f, 6.f});
    const Vector2 end = view.end;
    struct Case {
        const char* name;
        std::vector<AutopilotThreat> threats;
        std::optional<Vector2> goal;
        float groundBelow = -100.f;
    } cases[] = {
        {"nothing coming", {}, std::nullopt},
        {"head on: up", {{{-6.f, 6.f}, {10.f, 0.f}}}, end + Vector2(0.f, 4.f)},
        {"passing just below: further up", {{{-6.f, 5.f}, {10.f, 0.f}}}, end + Vector2(0.f, 4.f)},
        {"passing just above: down", {{{-6.f, 7.f}, {10.f, 0.f}}}, end + Vector2(0.f, -4.f)},
        {"passing just above a low hover: still up",
         {{{-6.f, 7.f}, {10.f, 0.f}}},
         end + Vector2(0.f, 4.f),
         end.y - 2.f},
        {"flying away", {{{-6.f, 6.f}, {-10.f, 0.f}}}, std::nullopt},
        {"passing wide", {{{-6.f, 10.f}, {10.f, 0.f}}}, std::nullopt},
        {"too far off to matter yet", {{{-30.f, 6.f}, {10.f, 0.f}}}, std::nullopt},
        {"the sooner of two",
         {{{-9.f, 7.f}, {10.f, 0.f}}, {{-3.f, 5.f}, {10.f, 0.f}}},
         end + Vector2(0.f, 4.f)},
    };
    for (const Case& c : cases) {
        std::optional<Vector2> goal = AutopilotPlanner::Evade(view, c.threats, c.groundBelow);
        ASSERT_EQ(goal.has_value(), c.goal.has_value()) << c.name;
        if (goal) {
            EXPECT_LT(Vector2::Distance(*goal, *c.goal), 1e-3f) << c.name;
        }
    }
}

TEST_F(AutopilotPlannerTest, ItStepsAsideFromWhatFallsOntoItAndKeepsWithinItsRoam) {
    const Vector2 gravity(0.f, -9.81f);
    AutopilotView view = View({0.f, 6.f});
    const Vector2 end = view.end;
    struct Case {
        const char* name;
        AutopilotThreat threat;
        AutopilotRoam roam;
        std::optional<float> dodgeX;  // where the end goes sideways
    } cases[] = {
        // Dropped at rest, it would miss by a metre: away from where it comes down.
        {"dropped just to the right", {{1.f, 10.f}, {0.f, 0.f}, gravity}, {}, end.x - 4.f},
        {"dropped just to the left", {{-1.f, 10.f}, {0.f, 0.f}, gravity}, {}, end.x + 4.f},
        {"falling far aside", {{5.f, 10.f}, {0.f, 0.f}, gravity}, {}, std::nullopt},
        {"too high to come down in time", {{1.f, 30.f}, {0.f, 0.f}, gravity}, {}, std::nullopt},
        // No room to the left: across its way to the right.
        {"dropped to the right, no room left",
         {{1.f, 10.f}, {0.f, 0.f}, gravity},
         {-2.f, 20.f},
         end.x + 4.f},
    };
    for (const Case& c : cases) {
        std::optional<Vector2> goal = AutopilotPlanner::Evade(view, {c.threat}, -100.f, c.roam);
        ASSERT_EQ(goal.has_value(), c.dodgeX.has_value()) << c.name;
        if (goal) {
            EXPECT_NEAR(goal->x, *c.dodgeX, 0.3f) << c.name;
            EXPECT_NEAR(goal->y, end.y, 0.5f) << c.name;
        }
    }
}

TEST_F(AutopilotPlannerTest, APersonUnderADeckIsReachedFromBesideItsEdgeAtTheirHeight) {
    // A deck over the water, its right edge at x 2; people float at 3.
    Block("Deck", -4.f, 2.f, 4.07f, 3.67f);
    Block("Wide Deck", 20.f, 40.f, 4.07f, 3.67f);
    AutopilotTerrain terrain = Terrain();
    constexpr float WATER = 3.f;
    struct Case {
        const char* what;
        Vector2 person;
        float endHeight;
        Vector2 reach;
    } cases[] = {
        {"in open water", {3.f, WATER}, 6.f, {3.f, WATER}},
        {"on the deck", {0.f, 4.5f}, 6.f, {0.f, 4.5f}},
        {"under the edge, the end still high: beside the edge first",
         {1.7f, WATER},
         6.f,
         {2.f + AutopilotPlanner::EDGE_MARGIN, WATER}},
        {"under the edge, the end down at them: in under it", {1.7f, WATER}, 3.1f, {1.7f, WATER}},
        {"far under the deck: still from its nearer edge",
         {-2.6f, WATER},
         6.f,
         {-4.f - AutopilotPlanner::EDGE_MARGIN, WATER}},
        // No way down within reach: it tries from above as before.
        {"under the middle of a wide deck", {30.f, WATER}, 6.f, {30.f, WATER}},
    };
    for (const Case& c : cases) {
        AutopilotView view = View({c.person.x, c.endHeight + 1.8f});
        Vector2 reach = AutopilotPlanner::ReachPoint(view, c.person, terrain);
        EXPECT_NEAR(reach.x, c.reach.x, 1e-3f) << c.what;
        EXPECT_NEAR(reach.y, c.reach.y, 1e-3f) << c.what;
    }
}

TEST_F(AutopilotPlannerTest, EnRouteItFliesOverEverythingInBetweenAndNeverNearTheCeiling) {
    struct Case {
        const char* what;
        float obstacleTop;
        float hangDepth;
        float cruise;  // the waypoint's height far from the spot
    } cases[] = {
        // Room for the ladder too: over the top by the ladder and some air.
        {"a low deck", 5.f, 1.8f, 5.f + 1.8f + AutopilotPlanner::CLEARANCE},
        // No room for the ladder: as high as the ceiling allows; the rungs may brush the top.
        {"a derrick", 8.4f, 1.8f, CEILING - AutopilotPlanner::CEILING_MARGIN},
        // Nothing in the way: never lower than the drowning floor allows.
        {"open sea", FLOOR - 1.f, 0.f, FLOOR + AutopilotPlanner::FLOOR_MARGIN},
    };
    // Each case on its own stretch of the strip.
    float start = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block(c.what, start + 10.f, start + 14.f, c.obstacleTop);
        AutopilotTerrain terrain = Terrain();
        Vector2 goal(start + 30.f, FLOOR - 1.f);
        Vector2 waypoint = planner.Waypoint(View({start, c.cruise}, c.hangDepth), goal, terrain);
        EXPECT_NEAR(waypoint.x, goal.x, 1e-4f);
        EXPECT_NEAR(waypoint.y, c.cruise, 1e-3f);
        start += 100.f;
    }
}

TEST_F(AutopilotPlannerTest, ItClimbsOnTheSpotBeforeSomethingTheBodyWouldHit) {
    Block("Quarters", 3.f, 6.f, 8.f);
    AutopilotTerrain terrain = Terrain();
    Vector2 low = planner.Waypoint(View({1.f, 6.f}), {20.f, 6.f}, terrain);
    EXPECT_FLOAT_EQ(low.x, 1.f);
    EXPECT_GT(low.y, 8.f + AutopilotPlanner::BODY_DEPTH);
    // Once high enough it goes on; flying away from the wall it does not climb first.
    Vector2 high = planner.Waypoint(View({1.f, 9.2f}), {20.f, 6.f}, terrain);
    EXPECT_FLOAT_EQ(high.x, 20.f);
    Vector2 away = planner.Waypoint(View({1.f, 6.f}), {-20.f, 6.f}, terrain);
    EXPECT_FLOAT_EQ(away.x, -20.f);
}

TEST_F(AutopilotPlannerTest, OverTheSpotItLetsTheEndOfTheChainDownOntoTheGoalOnceRightOverIt) {
    Block("Deck", -4.f, 4.f, 5.f);
    AutopilotTerrain terrain = Terrain();
    constexpr float HOLD = AutopilotPlanner::HOLD_ABOVE;
    struct Case {
        const char* what;
        Vector2 goal;
        float offset;  // of the helicopter from the goal, sideways
        float speed;
        float hangDepth;
        float hover;
    } cases[] = {
        {"a person on the deck", {0.5f, 5.45f}, 0.1f, 0.f, 1.8f, 5.45f + 1.8f},
        {"not yet right over them", {0.5f, 5.45f}, 0.5f, 0.f, 1.8f, 5.45f + 1.8f + HOLD},
        {"still moving", {0.5f, 5.45f}, 0.1f, 1.f, 1.8f, 5.45f + 1.8f + HOLD},
        // The body stays over the deck even when the chain is short.
        {"no chain",
         {0.5f, 5.45f},
         0.1f,
         0.f,
         0.f,
         5.f + AutopilotPlanner::BODY_DEPTH + AutopilotPlanner::CLEARANCE},
        {"a person on a high roof",
         {0.5f, 8.f},
         0.1f,
         0.f,
         2.5f,
         CEILING - AutopilotPlanner::CEILING_MARGIN},
        {"a goal over the water",
         {8.f, 3.7f},
         0.1f,
         0.f,
         0.3f,
         FLOOR + AutopilotPlanner::FLOOR_MARGIN},
    };
    for (const Case& c : cases) {
        AutopilotView view = View({c.goal.x + c.offset, 9.f}, c.hangDepth);
        view.velocity = {c.speed, 0.f};
        Vector2 waypoint = planner.Waypoint(view, c.goal, terrain);
        EXPECT_FLOAT_EQ(waypoint.x, c.goal.x) << c.what;
        EXPECT_NEAR(waypoint.y, c.hover, 1e-3f) << c.what;
    }
    // A long ladder still swinging through the spot: its end is aside just now, but its swing
    // is centred over the goal, so it comes down.
    AutopilotView swingingThrough = View({0.5f, 9.f}, 2.5f);
    swingingThrough.end.x += 0.6f;
    EXPECT_NEAR(planner.Waypoint(swingingThrough, {0.5f, 5.45f}, terrain).y, 5.45f + 2.5f, 1e-3f);
    // An end that hangs aside is brought over the goal.
    AutopilotView swinging = View({0.5f, 7.25f});
    swinging.hangShift = -0.4f;
    EXPECT_FLOAT_EQ(planner.Waypoint(swinging, {0.5f, 5.45f}, terrain).x, 0.9f);
}

TEST_F(AutopilotPlannerTest,
       BesideAHigherDeckTheChainComesDownOntoThePersonUnlessTheBodyWouldHitIt) {
    // A person on a lower deck, an upper deck reaching out towards them from the left.
    constexpr float LOWER_TOP = 4.8f, UPPER_TOP = 6.6f, PERSON_HEIGHT = 0.39f;
    constexpr float HANG = 1.8f;
    struct Case {
        const char* what;
        float upperEdge;  // of the upper deck, from the person
        float hover;
    } cases[] = {
        // The body hovers clear of the edge: only the lower deck is under it.
        {"the edge of the deck a little aside", -1.6f, LOWER_TOP + PERSON_HEIGHT + HANG},
        // The body would come down onto the deck: it stays over it.
        {"the deck over where the body hovers", -0.4f,
         UPPER_TOP + AutopilotPlanner::BODY_DEPTH + AutopilotPlanner::CLEARANCE},
    };
    float start = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector2 person(start, LOWER_TOP + PERSON_HEIGHT);
        Block("Lower Deck", start - 5.f, start + 5.f, LOWER_TOP);
        Block("Upper Deck", start - 5.f, start + c.upperEdge, UPPER_TOP, UPPER_TOP - 0.5f);
        AutopilotTerrain terrain = Terrain();
        // Right over them and steady.
        Vector2 waypoint = planner.Waypoint(View({person.x, 9.f}, HANG), person, terrain);
        EXPECT_FLOAT_EQ(waypoint.x, person.x);
        EXPECT_NEAR(waypoint.y, c.hover, 1e-3f);
        start += 100.f;
    }
}

TEST_F(AutopilotPlannerTest, CaughtOnSomethingItBacksOffOverTheCatchAndComesAgain) {
    constexpr float DT = 1.f / 60.f;
    Vector2 waypoint(-20.f, 9.f);
    struct Case {
        const char* what;
        Vector2 velocity;
    } cases[] = {
        {"stopped", {0.f, 0.f}},
        // A chain stretched over the catch holds the body while its speed still reads fast.
        {"pulling against the catch", {-4.4f, 1.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutopilotPlanner caughtPlanner;
        AutopilotView caught = View({3.f, 9.f});
        caught.velocity = c.velocity;
        caught.end = {4.5f, 8.f};  // trailing, pinned against a wall on the right
        int frames = 0;
        while (caughtPlanner.FreeSnag(caught, waypoint, DT) == waypoint && frames < 600) ++frames;
        EXPECT_NEAR(frames * DT, AutopilotPlanner::SNAG_SECONDS, 0.05f);
        Vector2 back = caughtPlanner.FreeSnag(caught, waypoint, DT);
        EXPECT_FLOAT_EQ(back.x, 4.5f + AutopilotPlanner::BACK_OFF_DISTANCE);
        EXPECT_FLOAT_EQ(back.y, CEILING - AutopilotPlanner::CEILING_MARGIN);
        for (float t = 0.f; t < AutopilotPlanner::BACK_OFF_SECONDS; t += DT)
            caughtPlanner.FreeSnag(caught, waypoint, DT);
        EXPECT_EQ(caughtPlanner.FreeSnag(caught, waypoint, DT), waypoint);
    }

    // Flying, even slowly, or hovering over the spot, is not being caught.
    AutopilotPlanner fresh;
    AutopilotView flying = View({3.f, 9.f});
    flying.velocity = {-0.5f, 0.f};
    AutopilotView hovering = View({-19.f, 9.f});
    for (int i = 0; i < 600; ++i) {
        EXPECT_EQ(fresh.FreeSnag(flying, waypoint, DT), waypoint);
        EXPECT_EQ(fresh.FreeSnag(hovering, waypoint, DT), waypoint);
        flying.position.x += flying.velocity.x * DT;
    }
}

TEST_F(AutopilotPlannerTest, TheStickPointsAtTheWaypointAndHoldsTheAltitudeFirst) {
    struct Case {
        const char* what;
        Vector2 velocity;
        Vector2 waypoint;
        float weightCommand;
    } cases[] = {
        {"far to the right", {0.f, 0.f}, {30.f, 6.f}, 0.f},
        {"far up and left", {0.f, 0.f}, {-30.f, 9.f}, 0.f},
        {"a carried person's weight", {0.f, 0.f}, {6.f, 6.f}, 0.7f},
        {"braking at the spot", {3.f, 0.f}, {0.f, 6.f}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutopilotView view = View({0.f, 6.f});
        view.velocity = c.velocity;
        view.weightCommand = c.weightCommand;
        planner.Reset();
        Vector2 stick = planner.Steer(view, c.waypoint, 1.f / 60.f);
        EXPECT_LE(stick.Length(), 1.f + 1e-5f);
        float dx = c.waypoint.x - view.position.x - c.velocity.x;
        EXPECT_EQ(std::signbit(stick.x), std::signbit(dx));
        EXPECT_GE(stick.y, std::fmin(c.weightCommand, 1.f) - 1e-3f);
        if (c.waypoint.y > view.position.y + 2.f) {
            EXPECT_GT(stick.y, 0.99f);
        }
    }
}

TEST_F(AutopilotPlannerTest, WhatTheAltitudeHoldLearntNeverKeepsItOffANewHeight) {
    constexpr float DT = 1.f / 60.f;
    // Held a little under its height for long, it has learnt to push up as hard as it may.
    AutopilotView view = View({0.f, 7.8f});
    for (int i = 0; i < 60 * 20; ++i) planner.Steer(view, {0.f, 8.2f}, DT);
    EXPECT_GT(planner.Steer(view, {0.f, 7.8f}, DT).y, 0.f);
    // Then told to go down farther than the band it learns in: it goes down, and keeps going.
    Vector2 stick;
    for (int i = 0; i < 60 * 2; ++i) stick = planner.Steer(view, {0.f, 7.1f}, DT);
    EXPECT_LT(stick.y, -0.25f);
}

TEST_F(AutopilotPlannerTest, ClimbingIntoTheStallCeilingTheStickGoesDown) {
    struct Case {
        float height;
        float climbRate;
        bool pushedDown;
    } cases[] = {
        {9.7f, 0.f, false},  {9.7f, 0.5f, true},  // at the ceiling in 0.6 s
        {9.5f, 0.5f, false}, {9.95f, 0.f, true}, {8.8f, 2.f, true}, {8.f, 2.f, false},
    };
    for (const Case& c : cases) {
        AutopilotView view = View({0.f, c.height});
        view.velocity = {0.f, c.climbRate};
        view.weightCommand = 0.2f;
        planner.Reset();
        Vector2 stick = planner.Steer(view, {0.f, 20.f}, 1.f / 60.f);
        EXPECT_EQ(stick.y < view.weightCommand, c.pushedDown)
            << c.height << " climbing " << c.climbRate;
    }
}

}  // namespace
}  // namespace rotavo::test
