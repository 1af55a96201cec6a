/*
 * Checks ShareUtil from capture to sharing: the camera's view goes to a picture file, that file is
 * loaded into a RawImage, and the share text reaches the clipboard through ShareButton. The
 * EngineTest cases run without drawing, so they write the file themselves or expect none, while
 * the drawn fixture reads real pixels back and steps through the button's delay.
 * ShareUtil::ScreenshotPath() links the steps, since writing and loading both use that one file.
 */
#include "services/share/ShareUtil.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "level/LevelSandbox.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Texture.h"
#include "platform/system/Clipboard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/share/ShareButton.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ShareUtilTest : public EngineTest {
protected:
    // Initialised after the EngineTest base, so the engine and its active scene already exist when
    // the object is created.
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
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // LoadScreenshot() reads it.
    std::ofstream(ShareUtil::ScreenshotPath(), std::ios::binary) << "not a picture";
    EXPECT_FALSE(ShareUtil::LoadScreenshot(image));
    EXPECT_EQ(image.texture(), shown) << "a damaged file leaves the last picture";
}

// EngineTest adds the modules with render off, so TakeScreenshot() has to return without leaving a
// file behind.
TEST_F(ShareUtilTest, WithoutDrawingNoScreenshotIsWritten) {
    GameObject::Create("Share").AddComponent<ShareUtil>().TakeScreenshot();
    EXPECT_FALSE(std::filesystem::exists(ShareUtil::ScreenshotPath()));
}

class ShareUtilDrawnTest : public RenderFixture {};

TEST_F(ShareUtilDrawnTest, TheScreenshotIsWhatTheMainCameraSeesWithoutTheMenus) {
    Camera& camera = MakeCamera(RED);
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& cover = GameObject::Create("Cover", &canvas.transform());
    auto& rect = cover.AddComponent<ui::RectTransform>();
    // Anchors from 0 to 1 with no size delta stretch the cover over the whole canvas, so a capture
    // that included the menus would be green where the test expects red.
    rect.anchorMin = {0.f, 0.f};
    rect.anchorMax = {1.f, 1.f};
    rect.sizeDelta = {0.f, 0.f};
    cover.AddComponent<ui::Image>().color = GREEN;
    Step();

    auto& share = GameObject::Create("Share").AddComponent<ShareUtil>();
    share.screenshotWidth = 320;
    share.screenshotHeight = 180;
    share.TakeScreenshot();
    EXPECT_EQ(camera.TargetTexture(), nullptr) << "the camera draws to the screen again";
    // No frame is stepped between the call and this load, so TakeScreenshot() must have written
    // the file by the time it returns.
    auto texture = Texture::Load(ShareUtil::ScreenshotPath());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 180);
    std::optional<Image> pixels = texture->ReadPixels(3);
    ASSERT_TRUE(pixels);
    // The middle of the 320 by 180 picture, which the green cover would hide.
    EXPECT_EQ(pixels->PixelAt(160, 90), RED);
}

// With a display the boast goes to the clipboard a second after the button, and the button's
// note tells where the screenshot is until its time is up.
TEST_F(ShareUtilDrawnTest, TheShareButtonCopiesTheBoastAndShowsWhereTheScreenshotIs) {
    auto& share = GameObject::Create("Share").AddComponent<ShareUtil>();
    share.storeAddress = "https://example.com/rotavo";
    GameObject& button = GameObject::Create("ShareButton");
    GameObject& note = GameObject::Create("Note", &button.transform());
    ui::Text& noteText = GameObject::Create("Text", &note.transform()).AddComponent<ui::Text>();
    // Hidden first, so finding it active later shows that the share turned it on.
    note.SetActive(false);
    auto& shareButton = button.AddComponent<ShareButton>();
    shareButton.note = &note;
    LevelConfig::levelNumber = 12;
    ASSERT_TRUE(Clipboard::SetText("before"));

    shareButton.Share();
    // Stops 0.1 seconds short of the delay; the 0.2 seconds stepped next end 0.1 seconds past it.
    StepSeconds(ShareUtil::SHARE_DELAY_SECONDS - 0.1);
    EXPECT_EQ(Clipboard::GetText(), "before") << "the share waits its second";
    StepSeconds(0.2);
    EXPECT_EQ(Clipboard::GetText(),
              "I got to stage 12 in @RotavoGame! #gettotherotavo https://example.com/rotavo");
    EXPECT_TRUE(note.ActiveSelf());
    EXPECT_EQ(noteText.text,
              "Copied to the clipboard. Screenshot: " + ShareUtil::ScreenshotPath().string());
    StepSeconds(shareButton.noteSeconds);
    EXPECT_FALSE(note.ActiveSelf());
}

class ShareTextTest : public LevelSandbox {};

TEST_F(ShareTextTest, TheBoastsNameTheStageOrTheSurvivalTimeThenTheStorePage) {
    LevelConfig::levelNumber = 12;
    LoadLevel();
    // 75.5 seconds is 1 minute, 15 seconds and 500 milliseconds, hence 01:15:500 in the text
    // below.
    config().stopwatchTimer = 75.5f;
    auto& share = GameObject::Create(scene(), "Share").AddComponent<ShareUtil>();
    share.storeAddress = "https://example.com/rotavo";
    EXPECT_EQ(share.ShareTextAndroid(),
              "I got to stage 12 in @RotavoGame! #gettotherotavo https://example.com/rotavo");
    EXPECT_EQ(share.ShareTextSurvivalAndroid(),
              "I survived 01:15:500 seconds in @RotavoGame SURVIVAL mode! #gettotherotavo "
              "https://example.com/rotavo");
}

}  // namespace
}  // namespace rotavo::test
