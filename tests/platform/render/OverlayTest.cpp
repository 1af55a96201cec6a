/*
 * Checks the immediate-mode overlay: draw order, blending, textures with rotation and partial uv,
 * and nested clips. Each test submits its calls through FrameWith, which then steps the engine and
 * reads the picture back. Rectangles are given as x, y, width and height from the lower left,
 * while image rows count from the top, hence the 719 - y in the pixel checks.
 */
#include <gtest/gtest.h>

#include "platform/render/Overlay.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Screen points have y up: row = 719 - y.
class OverlayTest : public RenderFixture {
protected:
    OverlayTest() { MakeCamera(BLUE); }

    // Submits during the frame, as a UI would, then reads the frame.
    template <class Draw>
    Image FrameWith(Draw draw) {
        // The calls must come before Frame(), since its step is what draws them, and the overlay
        // keeps them for that one frame.
        draw();
        return Frame();
    }
};

TEST_F(OverlayTest, DrawsOverTheWorldInTheOrderOfTheCalls) {
    WriteSprite("Red", "#ff0000");
    MakeSprite("Red").size = {20.f, 20.f};  // fills the picture
    Image frame = FrameWith([] {
        // Green covers x 100..300 and y 100..200, white x 150..350 and y 150..250. The point (200,
        // 180) lies in both and must show white, the later call.
        Overlay::FillRect({100.f, 100.f, 200.f, 100.f}, GREEN);
        Overlay::FillRect({150.f, 150.f, 200.f, 100.f}, WHITE);
        Overlay::FillRect({500.f, 100.f, 100.f, 100.f}, {1.f, 1.f, 1.f, 0.5f});
    });
    EXPECT_TRUE(Near(frame.PixelAt(120, 719 - 120), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(200, 719 - 180), WHITE));
    EXPECT_TRUE(Near(frame.PixelAt(340, 719 - 240), WHITE));
    // Half-transparent white over red: red stays 1, green and blue become 0.5 * 1 + 0.5 * 0 = 0.5.
    EXPECT_TRUE(Near(frame.PixelAt(550, 719 - 150), {1.f, 0.5f, 0.5f, 1.f}));
    EXPECT_TRUE(Near(frame.PixelAt(700, 719 - 150), RED));
    // Forgotten after the frame.
    EXPECT_TRUE(Near(Frame().PixelAt(120, 719 - 120), RED));
}

TEST_F(OverlayTest, TexturesFromPixelsAreDrawnIntoTheirRectangle) {
    Image pixels(2, 1, 4);
    pixels.SetPixel(0, 0, RED);
    pixels.SetPixel(1, 0, GREEN);
    auto texture = Texture::FromImage(pixels);
    Image frame = FrameWith([&] {
        Overlay::DrawTexture(texture, {0.f, 0.f, 200.f, 100.f});
        OverlayStyle turned;
        turned.rotation = 90.f;  // counter-clockwise about the centre: left half goes down
        Overlay::DrawTexture(texture, {600.f, 300.f, 200.f, 200.f}, turned);
        OverlayStyle half;
        half.uvMin = {0.5f, 0.f};  // the right half: filtered from red at its left edge to green
        Overlay::DrawTexture(texture, {1000.f, 0.f, 100.f, 100.f}, half);
    });
    // The two texels have their centres at x 50 and 150, so 20 and 180 lie outside the stretch
    // where filtering mixes them.
    EXPECT_TRUE(Near(frame.PixelAt(20, 719 - 50), RED));
    EXPECT_TRUE(Near(frame.PixelAt(180, 719 - 50), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(700, 719 - 320), RED));
    EXPECT_TRUE(Near(frame.PixelAt(700, 719 - 480), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(1090, 719 - 50), GREEN));
}

TEST_F(OverlayTest, ClipsNestAndEndWithPopClip) {
    WriteSprite("White", "#ffffff");
    auto sprite = SpriteLibrary::Get("White");
    Image frame = FrameWith([&] {
        Overlay::PushClip({0.f, 0.f, 300.f, 300.f});
        Overlay::PushClip({100.f, 100.f, 500.f, 500.f});  // together: 100..300
        Overlay::DrawSprite(sprite, {0.f, 0.f, 640.f, 640.f});
        Overlay::PopClip();
        Overlay::PopClip();
        Overlay::FillRect({1000.f, 0.f, 100.f, 100.f}, GREEN);
    });
    EXPECT_TRUE(Near(frame.PixelAt(200, 719 - 200), WHITE));
    // Inside the outer clip but left of the inner one; the next point is inside the inner clip but
    // above the outer one, so both limits are shown to hold.
    EXPECT_TRUE(Near(frame.PixelAt(50, 719 - 200), BLUE));
    EXPECT_TRUE(Near(frame.PixelAt(200, 719 - 320), BLUE));
    EXPECT_TRUE(Near(frame.PixelAt(1050, 719 - 50), GREEN));
}

}  // namespace
}  // namespace rotavo::test
