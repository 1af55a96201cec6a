/*
 * Checks what the widgets look like by reading pixels of rendered frames. Each test sets up
 * images, buttons or text on a canvas over a blue camera, takes a frame and samples it at points
 * worked out from the layout. Blue at a point means that nothing was drawn there. The screen is
 * 1280 x 720, so one canvas unit is one pixel and an element at position {0, 0} is centred on
 * (640, 360).
 */
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace rotavo::test {
namespace {

using namespace platform;

// The canvases drawn over a blue camera, read back from the frame (row = 719 - y).
class UiDrawTest : public RenderFixture, protected UiBuilder {
protected:
    UiDrawTest() { MakeCamera(BLUE); }

    // The tests count y from the bottom as the layout does, while frame rows count from the top: y
    // 160 is row 559.
    Color At(const platform::Image& frame, int x, int y) const { return frame.PixelAt(x, 719 - y); }

    ui::Image& Panel(ui::Canvas& canvas, Color color, Vector2 position, Vector2 size) {
        ui::Image& image = MakeImage("Panel", canvas, position, size);
        image.color = color;
        return image;
    }

    ui::Canvas& canvas = MakeCanvas();
};

// The fill cuts the sprite off and does not squeeze it. The colours still meet at x 640, so 620 is
// green; squeezed into 440..740 they would meet at 590 and 620 would be red.
TEST_F(UiDrawTest, ImagesShowTheirSpriteOverTheirFilledWidthAndCanvasesDrawByTheirSortingOrder) {
    // Green on the left half, red on the right; three quarters shown: x 440..740.
    content.Write("sprites/Bar.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">)"
                  R"(<rect width="200" height="100" fill="#00ff00"/>)"
                  R"(<rect x="200" width="200" height="100" fill="#ff0000"/></svg>)");
    ui::Image& bar = Panel(canvas, Color::White(), {0, -200}, {400, 100});
    bar.sprite = SpriteRef("Bar");
    bar.fillAmount = 0.75f;
    // This canvas is made after the other one, yet its order of -1 puts it underneath.
    ui::Canvas& below = MakeCanvas("Below", -1);
    Panel(canvas, RED, {0, 100}, {200, 200});
    Panel(below, YELLOW, {0, 100}, {400, 100});
    platform::Image frame = Frame();
    EXPECT_TRUE(Near(At(frame, 620, 160), GREEN));
    EXPECT_TRUE(Near(At(frame, 700, 160), RED));
    EXPECT_TRUE(Near(At(frame, 800, 160), BLUE));
    // Both panels cover (640, 460) and the red one is on top. At x 800 only the yellow one,
    // 440..840, is left.
    EXPECT_TRUE(Near(At(frame, 640, 460), RED));
    EXPECT_TRUE(Near(At(frame, 800, 460), YELLOW));
    // With the upper canvas inactive, the yellow panel shows through at the same point.
    canvas.gameObject().SetActive(false);
    EXPECT_TRUE(Near(At(Frame(), 640, 460), YELLOW));
}

TEST_F(UiDrawTest, AnOffsetPictureWrapsAroundAndStaysSharpInEveryPiece) {
    // Stripes 2 pixels wide, black from x 0, over an image at x 440..840: drawn at any size
    // but its own they blur to grey.
    std::string stripes = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">)"
                          R"(<rect width="400" height="100" fill="#ffffff"/>)";
    // Black covers x 0 and 1 of every 4 pixels, white 2 and 3; an SVG rect without a fill is
    // black.
    for (int x = 0; x < 400; x += 4)
        stripes += R"(<rect x=")" + std::to_string(x) + R"(" width="2" height="100"/>)";
    content.Write("sprites/Stripes.svg", stripes + "</svg>");
    ui::Image& image = Panel(canvas, Color::White(), {0, 0}, {400, 100});
    image.sprite = SpriteRef("Stripes");
    // A quarter turn: the picture's x 100 is at the left edge, its first quarter fills the
    // last 100 pixels.
    image.textureOffset = {0.25f, 0.f};
    platform::Image frame = Frame();
    // The picture's x is (screen x - 440 + 100) modulo 400. Screen 740 gives 400, which wraps to 0
    // and is black, and 839 gives 99, which is white. The pixels around 740 test the place where
    // the two pieces meet.
    const struct {
        int x;
        Color color;
    } expected[] = {{440, Color::Black()}, {442, Color::White()},   // picture x 100, 102
                    {738, Color::White()}, {740, Color::Black()},   // picture x 398, 0
                    {742, Color::White()}, {839, Color::White()}};  // picture x 2, 99
    for (const auto& e : expected) EXPECT_TRUE(Near(At(frame, e.x, 360), e.color)) << e.x;
    // Both pieces stay as sharp as the picture drawn whole.
    int blurred = 0;
    // Counts the pixels of the row that are neither nearly white nor nearly black; at most 2 of
    // the 400 may be.
    for (int x = 440; x < 840; ++x)
        if (!Near(At(frame, x, 360), Color::White(), 0.1f) &&
            !Near(At(frame, x, 360), Color::Black(), 0.1f))
            ++blurred;
    EXPECT_LE(blurred, 2);
}

TEST_F(UiDrawTest, TheSelectedButtonShowsItsHighlight) {
    ui::EventSystem& events = MakeEventSystem();
    ui::Button& button = MakeButton("Play", canvas, {0, 0});
    button.colors.highlightedColor = YELLOW;
    // Without a fade the new colour is complete in the next frame; otherwise the frame could catch
    // a mix of both colours.
    button.colors.fadeDuration = 0.f;
    EXPECT_TRUE(Near(At(Frame(), 640, 360), button.colors.normalColor));
    events.SetSelectedGameObject(&button.gameObject());
    EXPECT_TRUE(Near(At(Frame(), 640, 360), YELLOW));
}

TEST_F(UiDrawTest, TextIsDrawnReadablyInItsColour) {
    auto& text = MakeElement("Title", canvas, {0, 0}, {600, 200}).AddComponent<ui::Text>();
    text.text = "MMMM";
    text.fontSize = 120;
    text.fontStyle = ui::FontStyle::Bold;
    text.alignment = ui::TextAnchor::MiddleCenter;
    // Samples every fourth pixel in both directions and counts those in the ink colour. The text's
    // rectangle is x 340..940 and y 260..460, which makes 150 x 50 = 7500 samples. More than 200
    // of them must be inked, and none outside. The narrow tolerance leaves out the blended edges
    // of the letters.
    auto inked = [&](const platform::Image& frame, Color ink) {
        int count = 0, outside = 0;
        for (int y = 0; y < 720; y += 4)
            for (int x = 0; x < 1280; x += 4) {
                if (!Near(At(frame, x, y), ink, 0.1f)) continue;
                bool inRect = x >= 340 && x < 940 && y >= 260 && y < 460;
                (inRect ? count : outside) += 1;
            }
        EXPECT_EQ(outside, 0);
        return count;
    };
    EXPECT_GT(inked(Frame(), Color::White()), 200);
    text.color = RED;
    EXPECT_GT(inked(Frame(), RED), 200);
}

TEST_F(UiDrawTest, ARawImageShowsItsTexture) {
    platform::Image pixels(2, 1, 4);
    pixels.SetPixel(0, 0, RED);
    pixels.SetPixel(1, 0, GREEN);
    auto& raw = MakeElement("Screenshot", canvas, {0, 0}, {400, 100}).AddComponent<ui::RawImage>();
    EXPECT_TRUE(Near(At(Frame(), 640, 360), BLUE));  // nothing without a texture
    raw.SetTexture(Texture::FromImage(pixels));
    platform::Image frame = Frame();
    // The two pixels are stretched over x 440..840. Both points lie 20 pixels from an outer edge,
    // far from the middle where the colours meet.
    EXPECT_TRUE(Near(At(frame, 460, 360), RED));
    EXPECT_TRUE(Near(At(frame, 820, 360), GREEN));
}

}  // namespace
}  // namespace rotavo::test
