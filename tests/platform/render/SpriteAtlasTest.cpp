#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SpriteAtlas.h"

namespace rotavo::test {
namespace {

using namespace platform;

class SpriteAtlasTest : public RenderFixture {
protected:
    SpriteImage Add(int width, int height) {
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface);
        return atlas.Add(picture.get());
    }
    SpriteAtlas atlas{RenderDevice::Current()->Renderer()};
};

TEST_F(SpriteAtlasTest, APlaceGivenBackIsTakenAgainAndAnEmptiedPageIsFreed) {
    // 400 x 400 with borders: 25 fill a page (5 shelves of 5), the 26th opens a second.
    std::vector<SpriteImage> first;
    for (int i = 0; i < 25; ++i) first.push_back(Add(398, 398));
    EXPECT_EQ(atlas.PageCount(), 1);
    SpriteImage extra = Add(398, 398);
    ASSERT_TRUE(extra);
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_NE(extra.texture, first.front().texture);

    // A place in the middle of a full page goes to the next picture that fits it.
    atlas.Remove(first[7]);
    SpriteImage again = Add(390, 380);
    EXPECT_EQ(again.texture, first[7].texture);
    EXPECT_FLOAT_EQ(again.uvMin.x, first[7].uvMin.x);
    EXPECT_FLOAT_EQ(again.uvMin.y, first[7].uvMin.y);

    atlas.Remove(extra);
    EXPECT_EQ(atlas.PageCount(), 1);
    // The last page stays, emptied, and fills from its top again.
    for (const SpriteImage& image : first) atlas.Remove(image);
    atlas.Remove(again);
    EXPECT_EQ(atlas.PageCount(), 1);
    SpriteImage tall = Add(500, 500);
    EXPECT_EQ(tall.uvMin.y * SpriteAtlas::PAGE_SIZE, 1.f);
    // Removing what is not in the atlas changes nothing.
    atlas.Remove(SpriteImage{RenderDevice::Current()->DotTexture()});
    EXPECT_EQ(atlas.PageCount(), 1);
}

TEST_F(SpriteAtlasTest, SizesOfASpriteNoLongerDrawnAreFreed) {
    MakeCamera(BLUE);
    WriteSprite("Red", "#ff0000", 100, 100);
    SpriteRenderer& sprite = MakeSprite("Red");
    RenderDevice& device = *RenderDevice::Current();
    Step(2);
    EXPECT_EQ(device.SpritePictureCount(), 1);
    // A zoom leaves the first size unused; it goes after a while, the new size stays.
    sprite.transform().SetLocalScale({3.f, 3.f, 1.f});
    Step(2);
    EXPECT_EQ(device.SpritePictureCount(), 2);
    Step(RenderDevice::UNUSED_SPRITE_FRAMES + 600);
    EXPECT_EQ(device.SpritePictureCount(), 1);
    EXPECT_TRUE(Near(Frame().PixelAt(640 + 100, 360), RED));
    // Drawn at that size again, it is made again.
    sprite.transform().SetLocalScale({1.f, 1.f, 1.f});
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 + 30, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 100, 360), BLUE));
}

TEST_F(SpriteAtlasTest, PicturesOnlyThePreviousSceneDrewGoSoonAfterASceneChange) {
    content.Write("scenes/first.json", R"({"objects": []})");
    content.Write("scenes/second.json", R"({"objects": []})");
    for (const char* name : {"Red", "Blue", "Green"}) WriteSprite(name, "#ff0000");
    RenderDevice& device = *RenderDevice::Current();
    ASSERT_TRUE(SceneManager::LoadNow("first"));
    MakeCamera(BLUE);
    MakeSprite("Red");
    MakeSprite("Blue", {2.f, 0.f, 0.f});
    Step(2);
    EXPECT_EQ(device.SpritePictureCount(), 2);

    // The next stage: the same red, a green instead of the blue.
    ASSERT_TRUE(SceneManager::LoadNow("second"));
    MakeCamera(BLUE);
    MakeSprite("Red");
    MakeSprite("Green", {2.f, 0.f, 0.f});
    Step(RenderDevice::SCENE_SETTLE_FRAMES - 1);
    EXPECT_EQ(device.SpritePictureCount(), 3);
    Step(2);
    EXPECT_EQ(device.SpritePictureCount(), 2);
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), RED));
}

}  // namespace
}  // namespace rotavo::test
