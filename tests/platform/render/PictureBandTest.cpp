#include <gtest/gtest.h>

#include <string>

#include "platform/render/PictureBand.h"
#include "platform/render/RenderFixture.h"

namespace rotavo::test {
namespace {

using namespace platform;

constexpr int WIDTH = 600;
constexpr int HEIGHT = 600;

// Rows 0..299 a gradient from (0, 0, 200) down to (0, 150, 200), rows 300..309 with a mark on the
// left, rows 310.. one plain colour.
Image SkyOverSea() {
    Image rgba(WIDTH, HEIGHT, 4);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            Color sky{0.f, 150.f / 255.f * static_cast<float>(y) / 299.f, 200.f / 255.f, 1.f};
            Color colour = y < 300 ? sky : Color{0.f, 0.2f, 0.4f, 1.f};
            if (y >= 300 && y < 310 && x < 50) colour = {1.f, 1.f, 1.f, 1.f};
            rgba.SetPixel(x, y, colour);
        }
    return rgba;
}

float Row(float edge) {
    return edge * static_cast<float>(HEIGHT);
}

TEST(PictureBandTest, FlatRowsBecomeGradientsAndTheRowsBetweenStayTextured) {
    std::vector<PictureBand> bands = FindPictureBands(SkyOverSea());
    ASSERT_GE(bands.size(), 3u);
    EXPECT_EQ(bands.front().top, 0.f);
    EXPECT_EQ(bands.back().bottom, 1.f);
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
    // The marked rows and one row on either side (which filtering mixes with them) are textured.
    auto textured = std::find_if(bands.begin(), bands.end(), [](auto& b) { return !b.flat; });
    ASSERT_NE(textured, bands.end());
    EXPECT_FLOAT_EQ(Row(textured->top), 299.f);
    EXPECT_FLOAT_EQ(Row(textured->bottom), 311.f);
    EXPECT_TRUE(textured->opaque);
    EXPECT_EQ(std::count_if(bands.begin(), bands.end(), [](auto& b) { return !b.flat; }), 1);
    // The sky's gradient is straight: one band, its edge colours half a row beyond its rows'.
    const PictureBand& sky = bands.front();
    EXPECT_TRUE(sky.flat && sky.opaque);
    EXPECT_FLOAT_EQ(Row(sky.bottom), 299.f);
    EXPECT_EQ(sky.topColor.g, 0);
    EXPECT_NEAR(sky.bottomColor.g, 150.f * 298.5f / 299.f, 1.f);
    EXPECT_EQ(sky.topColor.b, 200);
    const PictureBand& sea = bands.back();
    EXPECT_TRUE(sea.flat);
    EXPECT_EQ(sea.topColor.g, sea.bottomColor.g);
    EXPECT_EQ(sea.topColor.g, 51);
}

TEST(PictureBandTest, OnlyLargePicturesWithEnoughFlatRowsAreCut) {
    EXPECT_TRUE(FindPictureBands(Image(SpriteAtlas::LARGEST, SpriteAtlas::LARGEST, 4)).empty());
    Image striped(WIDTH, HEIGHT, 4);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; x += 2) striped.SetPixel(x, y, {1.f, 1.f, 1.f, 1.f});
    EXPECT_TRUE(FindPictureBands(striped).empty());
    // A row whose last pixel is only partly covered (a width not whole at this size) is flat.
    Image edged = SkyOverSea();
    for (int y = 0; y < HEIGHT; ++y) {
        Color c = edged.PixelAt(WIDTH - 1, y);
        edged.SetPixel(WIDTH - 1, y, {c.r, c.g, c.b, 0.5f});
    }
    EXPECT_EQ(FindPictureBands(edged).size(), FindPictureBands(SkyOverSea()).size());
}

TEST(PictureBandTest, TransparentAndTranslucentRowsAreNotOpaque) {
    Image rgba = SkyOverSea();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < WIDTH; ++x) rgba.SetPixel(x, y, {0.f, 0.f, 0.f, 0.f});
    std::vector<PictureBand> bands = FindPictureBands(rgba);
    ASSERT_FALSE(bands.empty());
    EXPECT_TRUE(bands.front().flat);
    EXPECT_FALSE(bands.front().opaque);
    EXPECT_EQ(bands.front().topColor.a, 0);
}

// A sky drawn band by band looks as the whole picture drawn from its texture.
class PictureBandDrawingTest : public RenderFixture {};

TEST_F(PictureBandDrawingTest, ABandedPictureDrawsTheSameAsItsTexture) {
    MakeCamera(RED);
    content.Write(
        "sprites/Sky.svg",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900">)svg"
        R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)svg"
        R"svg(<stop offset="0" stop-color="#1f6fb8"/><stop offset="1" stop-color="#e4f3f6"/>)svg"
        R"svg(</linearGradient></defs><rect width="1600" height="900" fill="url(#g)"/>)svg"
        R"svg(<rect x="700" y="400" width="200" height="40" fill="#ffffff"/></svg>)svg");
    SpriteRenderer& sky = MakeSprite("Sky");
    sky.size = {16.f, 9.f};  // 1152 x 648 pixels
    Image frame = Frame();
    // Rows of the gradient, top to bottom, and the white mark in its textured band.
    for (int y : {50, 200, 340, 600}) {
        SCOPED_TRACE(y);
        float t = (static_cast<float>(y) - 36.f) / 648.f;
        Color expected = Color::Lerp({0x1f / 255.f, 0x6f / 255.f, 0xb8 / 255.f, 1.f},
                                     {0xe4 / 255.f, 0xf3 / 255.f, 0xf6 / 255.f, 1.f}, t);
        EXPECT_TRUE(Near(frame.PixelAt(200, y), expected, 0.01f));
        EXPECT_EQ(frame.PixelAt(200, y), frame.PixelAt(1000, y));
    }
    EXPECT_TRUE(Near(frame.PixelAt(640, 345), WHITE));
    EXPECT_TRUE(Near(frame.PixelAt(640, 20), RED));  // above the picture: the camera's colour
    // Tinted, the gradient is tinted alike.
    sky.color = {1.f, 0.f, 1.f, 1.f};
    frame = Frame();
    EXPECT_NEAR(frame.PixelAt(200, 340).g, 0.f, 0.01f);
    EXPECT_GT(frame.PixelAt(200, 340).b, 0.5f);
}

}  // namespace
}  // namespace rotavo::test
