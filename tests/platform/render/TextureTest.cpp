/*
 * Covers pictures in memory, as PNG data and as textures, including what is left behind when a
 * load fails. The small Checker picture is the common input: tests encode it, then decode it or
 * load it into a texture, and compare pixels by position. Failures are observed through the error
 * string for Image and through captured log text for Texture.
 */
#include <gtest/gtest.h>

#include "platform/engine/Logger.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Paints pixels with an odd x + y opaque red and the rest half-transparent blue, so (1, 0) is red
// and (0, 0) is blue. Width and height differ, which exposes swapped axes.
Image Checker(int channels) {
    Image image(4, 3, channels);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            image.SetPixel(x, y,
                           (x + y) % 2 ? Color{1.f, 0.f, 0.f, 1.f} : Color{0.f, 0.f, 1.f, 0.5f});
    return image;
}

TEST(ImageTest, PngKeepsEveryPixelAndItsChannels) {
    for (int channels : {3, 4}) {
        Image original = Checker(channels);
        std::optional<std::string> png = original.EncodePng();
        ASSERT_TRUE(png);
        // A PNG's colour type sits at byte 25: 8 bytes of signature, 4 of chunk length, 4 of chunk
        // type, 4 each for width and height, and 1 for bit depth come before it.
        EXPECT_EQ(static_cast<unsigned char>((*png)[25]), channels == 3 ? 2u : 6u);  // RGB / RGBA
        std::optional<Image> decoded = Image::Decode(*png);
        ASSERT_TRUE(decoded);
        ASSERT_EQ(decoded->Width(), 4);
        ASSERT_EQ(decoded->Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(decoded->PixelAt(x, y), original.PixelAt(x, y));
    }
}

TEST(ImageTest, DamagedOrEmptyDataIsAnErrorNotAPicture) {
    std::string error;
    EXPECT_FALSE(Image::Decode("definitely not a picture", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Image().EncodePng(&error));
    TempFolder folder;
    EXPECT_FALSE(Image().SavePng(folder / "empty.png", &error));
    EXPECT_NE(error.find("empty.png"), std::string::npos);
    EXPECT_FALSE(FileSystem::Exists(folder / "empty.png"));
}

TEST(TextureTest, LoadImageTakesThePicturesSizeOrKeepsWhatItHad) {
    // The pause menu's screenshot: a 1280 x 720 texture filled from the file's bytes.
    auto texture = Texture::Create(1280, 720);
    std::optional<std::string> png = Checker(3).EncodePng();
    ASSERT_TRUE(png);
    ASSERT_TRUE(texture->LoadImage(*png, "screenshot.png"));
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->ReadPixels(3)->PixelAt(1, 0), (Color{1.f, 0.f, 0.f, 1.f}));

    LogCapture log;
    // A failed load must leave the earlier picture whole, so both the size and a pixel are checked
    // again.
    EXPECT_FALSE(texture->LoadImage("garbage", "screenshot.png"));
    EXPECT_EQ(log.Count("Unable to decode the picture screenshot.png"), 1) << log.Text();
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->ReadPixels(3)->PixelAt(1, 0), (Color{1.f, 0.f, 0.f, 1.f}));
}

TEST(TextureTest, AMissingOrDamagedFileGivesNoTextureAndAWarningNamingIt) {
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(Texture::Load(folder / "missing.png"), nullptr);
    EXPECT_EQ(log.Count("missing.png"), 1) << log.Text();
    // The signature is valid and only the rest is rubbish, so a check of the first bytes alone
    // would not catch this file.
    ASSERT_TRUE(FileSystem::WriteAll(folder / "damaged.png", "\x89PNG\r\n\x1a\n broken"));
    EXPECT_EQ(Texture::Load(folder / "damaged.png"), nullptr);
    EXPECT_EQ(log.Count("damaged.png"), 1) << log.Text();
    ASSERT_TRUE(Checker(4).SavePng(folder / "good.png"));
    auto good = Texture::Load(folder / "good.png");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->ReadPixels()->PixelAt(0, 0).a, Checker(4).PixelAt(0, 0).a);
}

TEST(TextureTest, RenderTargetsNeedTheRendererToBeRead) {
    auto target = Texture::CreateRenderTarget(64, 32);
    EXPECT_TRUE(target->IsRenderTarget());
    EXPECT_EQ(target->Width(), 64);
    EXPECT_FALSE(target->ReadPixels());  // no render module in this test
    // The PNG itself is good; the load is refused because the texture is a render target.
    EXPECT_FALSE(target->LoadImage(*Checker(3).EncodePng(), "x.png"));
}

}  // namespace
}  // namespace rotavo::test
