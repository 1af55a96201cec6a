/*
 * Saves the camera's view as a PNG and checks it from file header to pixels, then covers a capture
 * with no earlier frame and a path that cannot be written. SaveScreenshot writes a file and
 * reports failure through a string, while CaptureFrame returns the image itself.
 */
#include <gtest/gtest.h>

#include "platform/files/FileSystem.h"
#include "platform/render/RenderFixture.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, RedSpriteOnBlueBackgroundIsRedWhereTheSpriteIs) {
    WriteSprite("Red", "#ff0000");
    MakeCamera(BLUE);  // 720 pixels show 10 units: 72 pixels a unit
    MakeSprite("Red", {2.f, 1.f, 0.f});
    Step();
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(module->SaveScreenshot(folder / "shot.png", &error)) << error;

    std::optional<std::string> png = FileSystem::ReadAll(folder / "shot.png");
    ASSERT_TRUE(png);
    // The header bytes read next are at offsets 24 and 25, after 8 of signature, 8 of chunk length
    // and type, and 4 each of width and height.
    ASSERT_GT(png->size(), 26u);
    EXPECT_EQ(static_cast<unsigned char>((*png)[24]), 8u);  // bit depth
    EXPECT_EQ(static_cast<unsigned char>((*png)[25]), 2u);  // colour type: RGB, no alpha
    std::optional<Image> shot = Image::Decode(*png);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 1280);
    ASSERT_EQ(shot->Height(), 720);

    // The sprite covers x 748..820 and rows 252..324 (the world's y runs up, rows down).
    EXPECT_TRUE(Near(shot->PixelAt(784, 288), RED));
    EXPECT_TRUE(Near(shot->PixelAt(752, 256), RED));
    EXPECT_TRUE(Near(shot->PixelAt(816, 320), RED));
    // The first four points lie 5 pixels outside the edges, such as 743 against the left edge at
    // 748, so a shifted or oversized sprite fails.
    for (auto [x, y] :
         {std::pair{743, 288}, {825, 288}, {784, 247}, {784, 329}, {640, 360}, {0, 0}, {1279, 719}})
        EXPECT_TRUE(Near(shot->PixelAt(x, y), BLUE)) << x << ", " << y;
}

TEST_F(ScreenshotTest, AFrameIsDrawnForAScreenshotTakenBeforeAnyFrame) {
    MakeCamera(BLUE);
    // No Step comes first, so the capture itself has to bring about the drawing.
    std::optional<Image> frame = module->CaptureFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Near(frame->PixelAt(10, 10), BLUE));
}

TEST_F(ScreenshotTest, AnUnwritableFileIsAnErrorNamingIt) {
    MakeCamera(BLUE);
    std::string error;
    EXPECT_FALSE(module->SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace rotavo::test
