#include "services/share/ShareUtil.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ShareUtilTest : public EngineTest {
protected:
    ui::RawImage& image = GameObject::Create("Screenshot").AddComponent<ui::RawImage>();
};

TEST_F(ShareUtilTest, TheScreenshotFileIsShownAndABadOneLeavesThePicture) {
    EXPECT_FALSE(ShareUtil::LoadScreenshot(image)) << "no screenshot taken yet";
    EXPECT_EQ(image.texture(), nullptr);

    Image picture(32, 18, 3);
    ASSERT_TRUE(picture.SavePng(ShareUtil::ScreenshotPath()));
    EXPECT_TRUE(ShareUtil::LoadScreenshot(image));
    ASSERT_NE(image.texture(), nullptr);
    EXPECT_EQ(image.texture()->Width(), 32);
    EXPECT_EQ(image.texture()->Height(), 18);

    auto shown = image.texture();
    std::ofstream(ShareUtil::ScreenshotPath(), std::ios::binary) << "not a picture";
    EXPECT_FALSE(ShareUtil::LoadScreenshot(image));
    EXPECT_EQ(image.texture(), shown) << "a damaged file leaves the last picture";
}

TEST_F(ShareUtilTest, WithoutDrawingNoScreenshotIsWritten) {
    GameObject::Create("Share").AddComponent<ShareUtil>().TakeScreenshot();
    EXPECT_FALSE(std::filesystem::exists(ShareUtil::ScreenshotPath()));
}

}  // namespace
}  // namespace rotavo::test
