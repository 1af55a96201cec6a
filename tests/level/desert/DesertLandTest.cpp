/*
 * Builds desert ground from small templates written to a content sandbox and checks its geometry
 * against values worked out by hand. The fixture creates the land inactive, lets a test set its
 * fields, and then activates it, which generates the curve. Flat and evenly sloped grounds make
 * the expected height and angle at a given x simple to compute. The tests compare the curve with
 * position lookup, tangents, the edge collider and the filler mesh, and finally check where debris
 * may lie.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazards/scenery/Debris.h"
#include "level/desert/BezierCurve.h"
#include "level/desert/BezierMesh.h"
#include "level/desert/DesertLand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Mesh.h"
#include "support/ContentSandbox.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The land object sits at x 0, so its ground starts at x -50.
constexpr float LENGTH = 100.f;
// Not zero, so a height measured from the land differs from one measured from the world origin.
constexpr float LAND_Y = 1.f;

float Degrees(float radians) {
    return radians * 180.f / std::numbers::pi_v<float>;
}

// A land on a sandbox curve template ("Ground") and debris "Pebble" (its free box 0.6 wide).
class DesertLandTest : public EngineTest {
protected:
    // The templates are written before a test body runs, because the lands refer to them by name.
    // The spawner has a single item, so its weighted pick can only be Pebble.
    DesertLandTest() {
        content.Write("templates/Ground.json",
                      R"({"name": "Ground", "layer": "Ground",
                          "components": [{"type": "BezierCurve", "resolution": 8}]})");
        content.Write("templates/Pebble.json",
                      R"({"name": "Pebble", "components": [
                          {"type": "Debris", "pointA": [-0.3, 0, 0], "pointB": [0.3, 0.5, 0]}]})");
        content.Write("templates/DebrisSpawner.json",
                      R"({"name": "Debris Spawner", "components": [{"type": "WeightedRandomSpawner",
                          "items": [{"item": "Pebble", "weight": 1}]}]})");
    }

    // The land before it wakes, so a test can set its fields first.
    DesertLand& NewLand() {
        GameObject& object = GameObject::Create("Land");
        // Deactivated before the component is added. Otherwise the land could wake with default
        // fields, before the length and the curve template are set.
        object.SetActive(false);
        object.transform().SetPosition({0.f, LAND_Y, 0.f});
        DesertLand& land = object.AddComponent<DesertLand>();
        land.length = LENGTH;
        land.curve = TemplateRef("Ground");
        return land;
    }
    DesertLand& Build(DesertLand& land) {
        // Activation builds the curve at once: SlopedLand edits bezierCurve straight after this
        // without a step in between.
        land.gameObject().SetActive(true);
        return land;
    }
    // Flat ground `height` above the land, an anchor every LENGTH / steps.
    DesertLand& FlatLand(float height, int steps = 10) {
        DesertLand& land = NewLand();
        land.steps = steps;
        // A range with equal ends leaves one possible draw, so the shape does not depend on the
        // seed. A height of 2 puts the ground at y 3.
        land.randomYRange = {height, height};
        land.handleXRange = {-2.f, -2.f};
        land.handleYRange = {0.f, 0.f};
        return Build(land);
    }
    // A straight slope rising `degrees` to the right from the left end, (-LENGTH / 2, LAND_Y),
    // an anchor every tenth of the length, handles along the line.
    DesertLand& SlopedLand(float degrees) {
        // One step yields just the anchor at the left end. The other ten are added by hand below.
        DesertLand& land = FlatLand(0.f, 1);
        BezierCurve& curve = *land.bezierCurve.Get();
        const float rise = std::tan(degrees * std::numbers::pi_v<float> / 180.f);
        const float spacing = LENGTH / 10.f;
        // Handles a third of the way along a straight line keep a cubic Bezier on that line and
        // evenly spaced. At 10 degrees the rise is about 0.176, so this handle is about (-3.33,
        // -0.59).
        const Vector3 back = Vector3{1.f, rise, 0.f} * (-spacing / 3.f);
        curve.SetHandle1(0, back);
        // The added anchors run from x -40 to x 50, so this ground reaches the right end, while
        // the last anchor of a ten-step FlatLand is at x 40.
        for (int i = 1; i <= 10; ++i) {
            float run = spacing * static_cast<float>(i);
            curve.SetHandle1(curve.AddPointAt({-LENGTH / 2.f + run, LAND_Y + run * rise, 0.f}),
                             back);
        }
        // The anchors were added after the land woke, so the collider has to be fitted again.
        // Without this, rays would not meet the slope.
        curve.FitCollider(*curve.GetComponent<EdgeCollider2D>());
        return land;
    }
    // The step completes the destruction, so the land of one case is gone before the next is
    // built.
    void Remove(DesertLand& land) {
        Destroy(land.gameObject());
        Step();
    }

    ContentSandbox content;
    LogCapture log;
};

TEST_F(DesertLandTest, TheAnchorsRunFromTheLeftEndAtTheGivenSpacing) {
    DesertLand& land = FlatLand(2.f);
    const auto& anchors = land.bezierCurve->Anchors();
    ASSERT_EQ(anchors.size(), 10u);
    EXPECT_FLOAT_EQ(land.bezierCurve->GetPointAt(0.f).x, -LENGTH / 2.f);
    // Ten anchors 10 units apart start at -50, so the last one is at 40, one spacing short of the
    // right end.
    EXPECT_FLOAT_EQ(land.bezierCurve->GetPointAt(1.f).x, LENGTH / 2.f - LENGTH / 10.f);
    EXPECT_FLOAT_EQ(land.bezierCurve->GetPointAt(0.5f).y, LAND_Y + 2.f);
}

TEST_F(DesertLandTest, GroundSearch) {
    // A slope of 0 selects flat ground at height 2. Other slopes start at height 0 on the left
    // end, which is why the expected heights are written differently.
    struct Case {
        const char* name;
        float slopeDegrees;
        float x;
        Vector3 expected;
        float tolerance;
    };
    // On the 10 degree slope, x 20 is 70 units from the left end, so the expected height is 1 + 70
    // * 0.176, about 13.3.
    const float rise = std::tan(10.f * std::numbers::pi_v<float> / 180.f);
    const std::vector<Case> cases = {
        // Left of the ground the search starts at the first anchor.
        {"left of the ground", 0.f, -80.f, {-50.f, LAND_Y + 2.f, 0.f}, 1e-4f},
        {"on flat ground", 0.f, 12.3f, {12.3f, LAND_Y + 2.f, 0.f}, 0.1f},
        {"on a slope", 10.f, 20.f, {20.f, LAND_Y + 70.f * rise, 0.f}, 0.1f},
        // Its first guess is past 0.99 of the curve: nothing is sampled.
        {"past the end", 0.f, 49.5f, {0.f, 0.f, 0.f}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesertLand& land = c.slopeDegrees == 0.f ? FlatLand(2.f) : SlopedLand(c.slopeDegrees);
        Vector3 at = land.GetPositionAt(c.x);
        EXPECT_NEAR(at.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(at.y, c.expected.y, c.tolerance);
        EXPECT_EQ(at.z, 0.f);
        Remove(land);
    }
}

TEST_F(DesertLandTest, TheRotationLinesObjectsUpWithTheSlope) {
    // Both signs are tried because a lost sign would go unnoticed on flat ground.
    for (float slope : {0.f, 10.f, -10.f}) {
        SCOPED_TRACE(slope);
        DesertLand& land = slope == 0.f ? FlatLand(2.f) : SlopedLand(slope);
        Vector3 tangent = land.GetTangent(5.f);
        EXPECT_NEAR(Degrees(std::atan2(tangent.y, tangent.x)), slope, 0.01f);
        // The negated angle is the slope: what the stage tilts obstacles by.
        EXPECT_NEAR(-land.GetRotationAt({5.f, 0.f, 0.f}), slope, 0.01f);
        Remove(land);
    }
}

TEST_F(DesertLandTest, TheColliderFollowsTheCurve) {
    DesertLand& land = SlopedLand(10.f);
    // No frame has run since the land was built, so the physics world is brought up to date by
    // hand before the rays are cast.
    Physics2D::SyncTransforms();
    // The rays start at y 50, well above the slope's highest point of about 18.6.
    for (float x : {-30.f, 0.f, 17.f}) {
        RaycastHit2D hit = Physics2D::Raycast({x, 50.f}, {0.f, -1.f});
        ASSERT_TRUE(hit.collider) << x;
        EXPECT_NEAR(hit.point.y, land.GetPositionAt(x).y, 0.1f) << x;
    }
}

TEST_F(DesertLandTest, TheMeshHangsAStripUnderEachSegment) {
    GameObject& object = GameObject::Create("Curve");
    BezierCurve& curve = object.AddComponent<BezierCurve>();
    // Four samples per segment, so the two segments added below give eight strips.
    curve.resolution = 4;
    BezierMesh& filler = object.AddComponent<BezierMesh>();
    filler.curve = &curve;
    filler.depth = -5.f;

    curve.AddPointAt({0.f, 1.f, 0.f});
    // One anchor has no segment to fill.
    EXPECT_TRUE(filler.GenerateMesh()->triangles.empty());

    curve.AddPointAt({10.f, 2.f, 0.f});
    curve.AddPointAt({20.f, 1.f, 0.f});
    const Mesh& mesh = *filler.GenerateMesh();
    EXPECT_EQ(mesh.name, "Ground");
    // One pair of vertices starts the strip and each of the eight samples adds another pair, 18 in
    // total. Each strip piece is two triangles, hence 48 indices.
    ASSERT_EQ(mesh.vertices.size(), 2u + 2u * 8u);
    EXPECT_EQ(mesh.triangles.size(), 3u * 2u * 8u);
    EXPECT_EQ(mesh.Problem(), "");
    // Vertices come in pairs, the even index on the curve and the odd one 5 units below it, with V
    // running from 0 to 1 downwards.
    for (size_t i = 0; i < mesh.vertices.size(); i += 2) {
        EXPECT_FLOAT_EQ(mesh.vertices[i + 1].y, mesh.vertices[i].y - 5.f);
        EXPECT_EQ(mesh.uv[i].y, 0.f);
        EXPECT_EQ(mesh.uv[i + 1].y, 1.f);
    }
    // U runs afresh along the second segment.
    EXPECT_FLOAT_EQ(mesh.uv[2 + 2 * 3].x, 1.f);
    // Index 10 is the top vertex of the second segment's first sample, a quarter of the way along
    // it.
    EXPECT_FLOAT_EQ(mesh.uv[2 + 2 * 4].x, 0.25f);
    EXPECT_EQ(mesh.vertices.back().XY(), Vector2(20.f, -4.f));
}

TEST_F(DesertLandTest, DebrisKeepsToTheSandAboveTheLandAndClearOfModules) {
    Random::Shared().Seed(3);
    // Something of a module, standing where debris would go.
    GameObject& wall = GameObject::Create("Wall");
    // The wall covers x 7 to 13 and is tall enough to cut through the ground. It exists before the
    // land wakes, so the debris placement can find it.
    wall.transform().SetPosition({10.f, 0.f, 0.f});
    wall.AddComponent<BoxCollider2D>().SetSize({6.f, 40.f});

    DesertLand& land = NewLand();
    land.steps = 20;
    land.randomYRange = {-1.5f, 1.5f};  // dips below the land's own height
    land.decoratorSpawner = TemplateRef("DebrisSpawner");
    land.debrisCheckedLayers = {"Default"};
    land.debrisDensity = 0.004f;
    land.debrisStart = 0.f;
    land.debrisEnd = 1.f;
    Build(land);
    Step();

    EXPECT_TRUE(land.decorated);
    std::vector<Debris*> pieces = SceneManager::FindObjectsOfType<Debris>();
    // The placement checks below would pass on an empty list, so a minimum number of pieces is
    // required.
    ASSERT_GT(pieces.size(), 10u);
    int belowLand = 0;
    // If no sample dipped below the land, the height check on the pieces would prove nothing.
    for (float t = 0.f; t < 1.f; t += 0.01f)
        if (land.bezierCurve->GetPointAt(t).y < LAND_Y) ++belowLand;
    EXPECT_GT(belowLand, 0) << "the ground should dip below the land somewhere";
    for (Debris* piece : pieces) {
        Vector3 at = piece->transform().Position();
        EXPECT_GE(at.y, LAND_Y) << at.x;
        // The forbidden span is the wall's half width of 3 plus half of the pebble's 0.6 wide box,
        // so x 6.7 to 13.3.
        EXPECT_FALSE(at.x > 10.f - 3.3f && at.x < 10.f + 3.3f) << at.x;
    }
}

}  // namespace
}  // namespace rotavo::test
