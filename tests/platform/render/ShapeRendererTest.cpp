/*
 * Places a mesh, line or trail before a blue camera, renders frames and checks single pixels on
 * either side of edges worked out from world units. Components are changed between frames, so the
 * tests also show that new materials, texture coordinates and positions reach the next picture.
 * Trails depend on time as well: they gather points over steps and lose them again.
 */
#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Meshes, lines and trails; 72 pixels a unit, the origin at (640, 360).
class ShapeRendererTest : public RenderFixture {
protected:
    ShapeRendererTest() { MakeCamera(BLUE); }

    // The mesh is shared with the MeshFilter, so a test can still change its triangles or uv
    // through the returned pointer and see the effect.
    std::shared_ptr<Mesh> MakeMesh(GameObject& object) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "Ground";
        // A 4 x 2 strip hanging below the origin, two triangles.
        mesh->vertices = {{0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, {0.f, -2.f, 0.f}, {4.f, -2.f, 0.f}};
        mesh->triangles = {0, 2, 1, 1, 2, 3};
        object.AddComponent<MeshFilter>().SetMesh(mesh);
        return mesh;
    }
};

TEST_F(ShapeRendererTest, MeshesDrawFlatOrTextured) {
    GameObject& ground = GameObject::Create("Ground");
    // The strip now spans x -2..2 and y -1..1, which is columns 496 to 784 and rows 288 to 432;
    // the two blue probes lie 8 pixels outside.
    ground.transform().SetPosition({-2.f, 1.f, 0.f});
    auto mesh = MakeMesh(ground);
    auto& renderer = ground.AddComponent<MeshRenderer>();
    renderer.GetMaterial().color = GREEN;
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 - 80), BLUE));  // above the top edge at y = 1
    EXPECT_TRUE(Near(frame.PixelAt(640 + 152, 360), BLUE));

    // Texture: red at the bottom (v = 0), green at the top (v = 1).
    Image pixels(1, 2, 4);
    pixels.SetPixel(0, 0, GREEN);
    pixels.SetPixel(0, 1, RED);
    // White leaves the texture's colours as they are; the green from before would tint them.
    renderer.GetMaterial().color = Color::White();
    renderer.GetMaterial().mainTexture = Texture::FromImage(pixels);
    mesh->uv = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 - 68), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 + 68), RED));
}

TEST_F(ShapeRendererTest, ABrokenMeshIsToldOnceAndNotDrawn) {
    GameObject& ground = GameObject::Create("Ground");
    auto mesh = MakeMesh(ground);
    ground.AddComponent<MeshRenderer>().GetMaterial().color = GREEN;
    // Four vertices allow indices 0 to 3. Three are added to keep whole triangles, and the 7 lands
    // at position 6, the one the message names.
    mesh->triangles.push_back(7);
    mesh->triangles.push_back(0);
    mesh->triangles.push_back(1);
    LogCapture log;
    Image frame = Frame();
    Step(2);
    // This point lies inside the first, valid triangle, so blue here means the whole mesh is left
    // out and not just the bad triangle.
    EXPECT_TRUE(Near(frame.PixelAt(640 + 72, 360 + 72), BLUE));
    EXPECT_EQ(log.Count("Mesh \"Ground\" on \"Ground\" is not drawn: triangle index 6 is 7"), 1)
        << log.Text();
}

TEST_F(ShapeRendererTest, LinesRunThroughTheirPointsWithTheirWidth) {
    GameObject& rope = GameObject::Create("Rope");
    auto& line = rope.AddComponent<LineRenderer>();
    line.SetPositions({{-4.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 3.f, 0.f}});
    line.SetWidth(0.5f);  // 36 pixels
    line.SetColor(RED);
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360 + 15), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360 + 22), BLUE));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 15, 360 - 144), RED));
    // Neither segment reaches this point alone: the first ends at column 640 and the second starts
    // at row 360, so only the join can cover it.
    EXPECT_TRUE(Near(frame.PixelAt(640 + 10, 360 + 10), RED));  // the mitred corner is filled
    EXPECT_TRUE(Near(frame.PixelAt(640 + 60, 360 - 144), BLUE));

    // In the object's space, the line follows the object.
    line.useWorldSpace = false;
    // The unchanged points now count from the object, 3 units or 216 pixels lower.
    rope.transform().SetPosition({0.f, -3.f, 0.f});
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360 + 216), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360), BLUE));
}

TEST_F(ShapeRendererTest, TrailsFollowTheObjectAndFadeAfterTheirTime) {
    GameObject& debris = GameObject::Create("Debris");
    auto& trail = debris.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.startWidth = trail.endWidth = 0.5f;
    trail.startColor = trail.endColor = GREEN;
    debris.transform().SetPosition({-4.f, 0.f, 0.f});
    for (int i = 0; i <= 16; ++i) {
        debris.transform().SetPosition({-4.f + 0.25f * i, 0.f, 0.f});
        Step();
    }
    EXPECT_GE(trail.PointCount(), 16);  // 0.27 s of movement, all within the trail's time
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360 + 40), BLUE));

    trail.emitting = false;
    // Longer than the trail's 0.5 s, so even the last point laid has expired.
    StepSeconds(0.6);
    EXPECT_EQ(trail.PointCount(), 0);
    EXPECT_TRUE(Near(Frame().PixelAt(640 - 144, 360), BLUE));
}

}  // namespace
}  // namespace rotavo::test
