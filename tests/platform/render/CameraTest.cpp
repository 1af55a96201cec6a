/*
 * Checks a camera's point conversions, the choice of the main camera, draw order and layers,
 * drawing into a texture, and the mapping of window points into the picture. The conversion tests
 * need just an engine and compare numbers, while the drawing tests build a scene, step a frame and
 * look at single pixels. On the 1280 x 720 screen a half height of 5 gives 720 / 10 = 72 pixels a
 * world unit, and the drawing tests choose their sample points by that scale.
 */
#include <gtest/gtest.h>

#include "platform/engine/Layers.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace rotavo::test {
namespace {

using namespace platform;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public EngineTest {
protected:
    // Initialised after the EngineTest base is constructed, so the engine is there before the
    // object is created.
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
};

TEST_F(CameraTest, TheViewIsCentredOnTheCameraAndSizeIsHalfItsHeight) {
    camera.transform().SetPosition({10.f, 2.f, -10.f});
    camera.orthographicSize = 5.f;
    // The z that comes back is the distance in front of the camera: 0 - (-10) = 10.
    ExpectNear(camera.WorldToViewportPoint({10.f, 2.f, 0.f}), {0.5f, 0.5f, 10.f});
    // World y 7 is 5 above the camera, which is the half height, so it lands on the top edge, 720.
    ExpectNear(camera.WorldToScreenPoint({10.f, 7.f, 0.f}), {640.f, 720.f, 10.f});
    // 16:9 at half height 5: the view is 17.78 units wide.
    ExpectNear(camera.ViewportToWorldPoint({0.f, 0.f, 10.f}), {10.f - 80.f / 9.f, -3.f, 0.f});
    ExpectNear(camera.ScreenToViewportPoint({320.f, 180.f, 0.f}), {0.25f, 0.25f, 0.f});
}

struct Placement {
    Vector3 position;
    float rotation;
    float size;
    int targetWidth;  // 0: the screen
    int targetHeight;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(CameraRoundTripTest, ConversionsComeBackToWhereTheyStarted) {
    const Placement& p = GetParam();
    camera.transform().SetPosition(p.position);
    camera.transform().SetRotation(p.rotation);
    camera.orthographicSize = p.size;
    // A width of 0 leaves the camera without a target, so its conversions use the screen's size.
    if (p.targetWidth > 0)
        camera.SetTargetTexture(Texture::CreateRenderTarget(p.targetWidth, p.targetHeight));
    for (Vector3 world :
         {Vector3{0.f, 0.f, 0.f}, Vector3{3.5f, -2.f, 1.f}, Vector3{-40.f, 12.f, -3.f}}) {
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
    }
    for (Vector3 screen : {Vector3{0.f, 0.f, 10.f}, Vector3{123.f, 456.f, 2.f}}) {
        // The tolerance is wider because the result is in pixels: at size 3 a world unit is 120
        // pixels, and a rounding error in the world point grows by as much.
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 1e-2f);
        ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, CameraRoundTripTest,
                         ::testing::Values(Placement{{0.f, 0.f, -10.f}, 0.f, 5.f, 0, 0},
                                           Placement{{25.f, -3.f, -10.f}, 0.f, 7.5f, 0, 0},
                                           Placement{{1.f, 2.f, -5.f}, 30.f, 3.f, 0, 0},
                                           Placement{{-4.f, 9.f, -10.f}, 0.f, 5.f, 400, 300}));

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstActiveOne) {
    // No camera carries the tag yet, so this one is found by the fallback.
    EXPECT_EQ(Camera::Main(), &camera);
    GameObject& tagged = GameObject::Create("Tagged");
    tagged.SetTag(Camera::MAIN_CAMERA_TAG);
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &main);
    // An inactive object's camera does not count even with the tag, so the choice falls back to
    // the untagged one.
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

class CameraDrawingTest : public RenderFixture {};

TEST_F(CameraDrawingTest, CamerasDrawByDepthAndSeeOnlyTheirLayers) {
    WriteSprite("Red", "#ff0000");
    WriteSprite("Green", "#00ff00");
    Camera& back = MakeCamera(BLUE);
    back.cullingMask = 1 << Layers::DEFAULT;
    GameObject& overlayCamera = GameObject::Create("Overlay Camera");
    overlayCamera.transform().SetPosition({0.f, 0.f, -10.f});
    Camera& front = overlayCamera.AddComponent<Camera>();
    front.depth = 1.f;
    // Without a clear, what the back camera drew stays under this camera's sprites.
    front.clearFlags = CameraClearFlags::Nothing;
    front.cullingMask = 1 << 5;

    SpriteRenderer& red = MakeSprite("Red");
    red.size = {4.f, 4.f};
    SpriteRenderer& green = MakeSprite("Green");
    green.gameObject().SetLayer(5);

    Image frame = Frame();
    // The green square is on the front camera's layer: drawn last, over the red one.
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), GREEN));
    // Green is 72 pixels wide and reaches 36 from the centre, red is 288 wide and reaches 144, so
    // 60 to the right shows red alone.
    EXPECT_TRUE(Near(frame.PixelAt(640 + 60, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(10, 10), BLUE));
    back.depth = 2.f;  // now the back camera clears over everything
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), RED));
}

TEST_F(CameraDrawingTest, ACameraWithATargetDrawsOnlyIntoIt) {
    WriteSprite("Red", "#ff0000");
    MakeCamera(BLUE);
    GameObject& shooter = GameObject::Create("Screenshot Camera");
    // The main camera sees about 8.9 units to either side of x = 0, so neither this camera's view
    // nor the sprite at x = 100 appears in the screen's frame.
    shooter.transform().SetPosition({100.f, 0.f, -10.f});
    Camera& camera = shooter.AddComponent<Camera>();
    camera.backgroundColor = GREEN;
    auto target = Texture::CreateRenderTarget(320, 180);
    camera.SetTargetTexture(target);
    MakeSprite("Red", {100.f, 0.f, 0.f});

    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), BLUE));
    std::optional<Image> picture = target->ReadPixels(3);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Width(), 320);
    EXPECT_TRUE(Near(picture->PixelAt(160, 90), RED));  // 18 pixels a unit: the sprite is 18 wide
    // The sprite reaches 9 pixels from the centre, so 12 is already background.
    EXPECT_TRUE(Near(picture->PixelAt(160 + 12, 90), GREEN));
    EXPECT_TRUE(Near(picture->PixelAt(2, 2), GREEN));

    // Rendered on demand, as a screenshot of one camera is taken.
    camera.backgroundColor = BLUE;
    // No step is made here: the call itself must redraw the target with the new colour.
    camera.Render();
    EXPECT_TRUE(Near(target->ReadPixels(3)->PixelAt(2, 2), BLUE));
}

TEST(ScreenTest, WindowPointsMapIntoTheLetterboxedPicture) {
    // A 1000 x 1000 window: the 16:9 picture is 1000 x 562 with bars of 219 above and below.
    Screen::SetLayout(0, 219, 1000, 562, 1.f);
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_EQ(Screen::Height(), 562);
    // Window y runs down and screen y runs up, so the picture's lower edge at window y 781 becomes
    // 0.
    EXPECT_EQ(Screen::FromWindow({0.f, 219.f + 562.f}), Vector2(0.f, 0.f));
    EXPECT_EQ(Screen::FromWindow({500.f, 219.f}), Vector2(500.f, 562.f));
    // Points outside the picture are not clamped: 781 - 100 = 681, above the height of 562.
    EXPECT_EQ(Screen::FromWindow({500.f, 100.f}), Vector2(500.f, 681.f));  // over the top bar
    // High-density displays: two pixels a point.
    Screen::SetLayout(0, 0, 2560, 1440, 2.f);
    EXPECT_EQ(Screen::FromWindow({640.f, 360.f}), Vector2(1280.f, 720.f));
    // The layout is static and outlives this test, so the default is put back for whatever runs
    // next.
    Screen::SetLayout(0, 0, Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT, 1.f);
}

}  // namespace
}  // namespace rotavo::test
