/*
 * Draws sprites before a blue camera and checks pixels, covering size, mirroring, colour,
 * materials, draw order, bad files and vector pictures redrawn at larger sizes. The usual path is
 * to write a picture into the content folder, make a sprite by its name, render a frame, then
 * change the sprite and render again. Two tests leave rendering aside and look at SpriteLibrary,
 * which finds pictures by name or folder, and SpriteSheet, which finds the sprite with the same
 * short name in another folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/engine/Logger.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteSheet.h"

namespace rotavo::test {
namespace {

using namespace platform;

// 72 pixels a world unit; the world's origin is the picture's centre (640, 360).
class SpriteRendererTest : public RenderFixture {
protected:
    SpriteRendererTest() { MakeCamera(BLUE); }

    // 200 x 100: red on the left half, green on the right.
    void WriteHalves() const {
        // At 100 picture pixels a unit this is 2 x 1 units, 144 x 72 pixels on screen, so 36
        // pixels left or right of the centre is the middle of a half.
        content.Write("sprites/Halves.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                      R"(<rect width="100" height="100" fill="#ff0000"/>)"
                      R"(<rect x="100" width="100" height="100" fill="#00ff00"/></svg>)");
    }
};

TEST_F(SpriteRendererTest, SizeComesFromTheSpriteOrTheRenderer) {
    WriteSprite("Red", "#ff0000", 200, 100);  // 2 x 1 units at 100 pixels a unit
    SpriteRenderer& sprite = MakeSprite("Red");
    EXPECT_EQ(sprite.DrawnSize(), Vector2(2.f, 1.f));
    Image frame = Frame();
    // Half the width is 72 pixels and half the height 36, so each pair of probes sits 4 pixels
    // either side of an edge.
    EXPECT_TRUE(Near(frame.PixelAt(640 + 68, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 76, 360), BLUE));
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 - 32), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 - 40), BLUE));

    // A size set on the renderer replaces the sprite's own 2 x 1. With the pivot in the corner,
    // the sprite covers columns 640 to 928 and rows 216 to 360.
    sprite.size = {4.f, 2.f};
    sprite.pivot = {0.f, 0.f};  // the object's position is the sprite's bottom-left corner
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 + 280, 360 - 140), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 - 8, 360 - 8), BLUE));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 8, 360 + 8), BLUE));
}

TEST_F(SpriteRendererTest, FlipsAndMirroringScalesShowThePictureMirrored) {
    WriteHalves();
    SpriteRenderer& sprite = MakeSprite("Halves");
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 36, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 36, 360), GREEN));
    sprite.flipX = true;
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 36, 360), GREEN));
    // The flip is taken off first, or it and the negative scale would cancel out.
    sprite.flipX = false;
    sprite.transform().SetLocalScale({-1.f, 1.f, 1.f});
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 36, 360), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 36, 360), RED));
    sprite.transform().SetLocalScale({1.f, 1.f, 1.f});
    sprite.transform().SetRotation(90.f);  // counter-clockwise: the red half goes down
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 + 36), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640, 360 - 36), GREEN));
}

TEST_F(SpriteRendererTest, ColourTintAndFlashChangeThePicture) {
    WriteSprite("White", "#ffffff");
    WriteSprite("Red", "#ff0000");
    SpriteRenderer& white = MakeSprite("White", {-2.f, 0.f, 0.f});
    white.color = {1.f, 0.f, 0.f, 1.f};
    SpriteRenderer& red = MakeSprite("Red", {2.f, 0.f, 0.f});
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360), RED));

    white.GetMaterial().SetColor(Material::TINT_COLOR, {0.f, 1.f, 1.f, 1.f});  // red times cyan
    // The renderer's colour and the tint multiply, so the red set before would turn the cyan tint
    // black.
    white.color = WHITE;
    red.GetMaterial().SetFloat(Material::FLASH_AMOUNT, 1.f);
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 - 144, 360), {0.f, 1.f, 1.f, 1.f}));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 144, 360), WHITE));
    // The flash blends towards white: halfway, red (1, 0, 0) becomes (1, 0.5, 0.5).
    red.GetMaterial().SetFloat(Material::FLASH_AMOUNT, 0.5f);
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 + 144, 360), {1.f, 0.5f, 0.5f, 1.f}));

    // Half transparent over blue.
    red.GetMaterial().SetFloat(Material::FLASH_AMOUNT, 0.f);
    red.SetAlpha(0.5f);
    frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640 + 144, 360), {0.5f, 0.f, 0.5f, 1.f}));
}

TEST_F(SpriteRendererTest, EachRendererHasItsOwnMaterialUnlessShared) {
    WriteSprite("Red", "#ff0000");
    SpriteRenderer& a = MakeSprite("Red");
    SpriteRenderer& b = MakeSprite("Red");
    a.GetMaterial().SetFloat(Material::FLASH_AMOUNT, 1.f);
    // The value set on the other renderer's material must not show up here, though both draw the
    // same sprite.
    EXPECT_FALSE(b.GetMaterial().HasFloat(Material::FLASH_AMOUNT));
    auto shared = std::make_shared<Material>();
    shared->color = GREEN;
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Changed after it was handed over, so both renderers must hold this very object and not a
    // copy.
    shared->SetFloat("_Progress", 0.5f);
    EXPECT_FLOAT_EQ(a.SharedMaterial().GetFloat("_Progress"), 0.5f);
    EXPECT_EQ(b.SharedMaterial().color, GREEN);
}

TEST_F(SpriteRendererTest, SortingLayersThenOrdersThenDepthDecideWhatIsOnTop) {
    // Layers later in this list are drawn over earlier ones.
    content.Write("settings/sorting-layers.json",
                  R"({"sortingLayers": ["Background", "Default", "Foreground"]})");
    WriteSprite("Red", "#ff0000");
    WriteSprite("Green", "#00ff00");
    SpriteRenderer& red = MakeSprite("Red");
    SpriteRenderer& green = MakeSprite("Green");
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), GREEN));  // equal: made later, drawn later
    red.sortingOrder = 1;
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), RED));
    // The layer outranks the order: green has order 0 against red's 1 and still comes out on top.
    green.sortingLayer.SetName("Foreground");
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), GREEN));
    red.sortingLayer.SetName("Foreground");
    // Layer and order are made equal so that depth alone decides; green, made later, would
    // otherwise win the tie.
    red.sortingOrder = 0;
    green.sortingOrder = 0;
    green.transform().SetPosition({0.f, 0.f, 1.f});  // farther from the camera: drawn first
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), RED));
}

TEST_F(SpriteRendererTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    WriteSprite("Red", "#ff0000");
    SpriteRenderer& red = MakeSprite("Red");
    red.SetEnabled(false);
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), BLUE));
    red.SetEnabled(true);
    // The renderer itself stays enabled here; an inactive object is enough to hide it.
    red.gameObject().SetActive(false);
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), BLUE));
    red.gameObject().SetActive(true);
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), RED));
}

TEST_F(SpriteRendererTest, MissingAndDamagedSpritesAreToldOnceAndDrawNothing) {
    content.Write("sprites/Broken.svg", "this is not a picture");
    content.Write("sprites/Broken.png", "\x89PNG garbage");
    // Opened before the sprites are made, so a message given while making them is counted too.
    LogCapture log;
    MakeSprite("Nowhere");
    MakeSprite("Broken");
    Image frame = Frame();
    // More frames meet the same bad sprites; the counts of 1 below hold only if the messages are
    // not repeated.
    Step(3);
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), BLUE));
    EXPECT_EQ(log.Count("Sprite \"Nowhere\" not found (looked for content/sprites/Nowhere.svg and "
                        "content/sprites/Nowhere.png)"),
              1)
        << log.Text();
    EXPECT_EQ(log.Count("Sprite \"Broken\": content/sprites/Broken.svg is damaged"), 1)
        << log.Text();
}

TEST_F(SpriteRendererTest, LargeVectorSpritesAreRasterizedSharp) {
    // A thin stripe that a small raster blown up would smear over its neighbours.
    content.Write(
        "sprites/Stripe.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
        R"(<rect width="10" height="10" fill="#0000ff"/><rect x="4.5" width="1" height="10" fill="#ff0000"/></svg>)");
    SpriteRenderer& stripe = MakeSprite("Stripe");
    // The stripe reaches 36 pixels to each side of the centre, so the probes at 33 and 40 leave
    // room for only a few pixels of blur. No smaller raster exists yet to stand in, so the very
    // first frame must be sharp.
    stripe.size = {10.f, 10.f};  // 720 pixels: the stripe is 72 wide
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 33, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 40, 360), BLUE));
}

TEST_F(SpriteRendererTest, AGrowingSpriteNeverGoesMissingWhileItsSharperPictureIsMade) {
    content.Write(
        "sprites/Stripe.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
        R"(<rect width="10" height="10" fill="#0000ff"/><rect x="4.5" width="1" height="10" fill="#ff0000"/></svg>)");
    SpriteRenderer& stripe = MakeSprite("Stripe");
    stripe.size = {1.f, 1.f};
    EXPECT_TRUE(Near(Frame().PixelAt(640, 360), RED));
    stripe.size = {10.f, 10.f};
    // The small picture stands in, blown up, until the large one is made.
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), RED));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 300, 360), BLUE));
    bool sharp = false;
    // The large picture is made in the background, so the test polls: up to 500 frames with 10 ms
    // between them, ending as soon as both sides of the stripe's edge are right.
    for (int i = 0; i < 500 && !sharp; ++i) {
        frame = Frame();
        sharp = Near(frame.PixelAt(640 + 33, 360), RED) && Near(frame.PixelAt(640 + 40, 360), BLUE);
        if (!sharp) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(sharp);
}

TEST(SpriteLibraryTest, FoldersListSheetsAndSvgWinsOverPng) {
    ContentSandbox content;
    content.Write("sprites/Characters/Fireman/Head.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\"/>");
    content.Write("sprites/Characters/Fireman/Arm.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"12\"/>");
    content.Write("sprites/Characters/Fireman/notes.txt", "not a sprite");
    std::optional<std::string> png = Image(3, 5, 4).EncodePng();
    ASSERT_TRUE(png);
    content.Write("sprites/Characters/Fireman/Head.png", *png);
    content.Write("sprites/Characters/Fireman/Leg.png", *png);

    auto sheet = SpriteLibrary::Folder("Characters/Fireman");
    // Five files give three sprites: the text file is skipped and the two Heads count as one. They
    // come sorted by name, which the indexes below rely on.
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0]->Name(), "Characters/Fireman/Arm");
    EXPECT_EQ(sheet[1]->ShortName(), "Head");
    EXPECT_TRUE(sheet[1]->IsVector());
    // The height of 20 is the SVG's; the PNG of the same name is 5 high.
    EXPECT_EQ(sheet[1]->PixelHeight(), 20);
    EXPECT_EQ(sheet[2]->ShortName(), "Leg");
    EXPECT_FALSE(sheet[2]->IsVector());
    EXPECT_EQ(sheet[2]->PixelWidth(), 3);
    EXPECT_TRUE(SpriteLibrary::Exists("Characters/Fireman/Leg"));
    // The path would lead back to the existing Leg, but a name may not climb out of the sprites
    // folder.
    EXPECT_FALSE(SpriteLibrary::Exists("../sprites/Characters/Fireman/Leg"));
    EXPECT_FALSE(SpriteLibrary::Exists("Characters/Fireman/notes"));
}

TEST(SpriteSheetTest, ReSkinningSwapsSpritesBySheetAndShortName) {
    ContentSandbox content;
    const char* svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
    // Fireman gets no Arm, so one lookup below succeeds and the other has nothing to find.
    for (const char* file : {"Default/Head", "Default/Arm", "Fireman/Head"})
        content.Write(std::string("sprites/Characters/") + file + ".svg", svg);
    SpriteSheet fireman("Characters/Fireman");
    ASSERT_FALSE(fireman.Empty());
    auto head = SpriteLibrary::Get("Characters/Default/Head");
    auto arm = SpriteLibrary::Get("Characters/Default/Arm");
    // Both are dereferenced below, so a missing sprite has to end the test here.
    ASSERT_TRUE(head && arm);
    ASSERT_NE(fireman.CounterpartOf(*head), nullptr);
    EXPECT_EQ(fireman.CounterpartOf(*head)->Name(), "Characters/Fireman/Head");
    EXPECT_EQ(fireman.CounterpartOf(*arm), nullptr);  // keeps its own arm
    LogCapture log;
    EXPECT_TRUE(SpriteSheet("Characters/Nobody").Empty());
    EXPECT_EQ(log.Count("Sprite folder \"Characters/Nobody\""), 1) << log.Text();
}

TEST_F(SpriteRendererTest, WhatOpaquePicturesInFrontLeaveUncoveredStillShows) {
    WriteSprite("Red", "#ff0000");
    WriteSprite("Green", "#00ff00");
    SpriteRenderer& behind = MakeSprite("Red");
    // It covers columns 496 to 784 and rows 288 to 432, more than the green squares on every side.
    behind.size = {4.f, 2.f};
    // Two opaque squares in front, 0.1 units (7 pixels) apart.
    for (float x : {-0.55f, 0.55f}) {
        // The centre is 39.6 pixels from column 640, so a square reaches from 3.6 to 75.6 pixels
        // out, and the gap between the two is 7.2 wide.
        SpriteRenderer& front = MakeSprite("Green", {x, 0.f, 0.f});
        front.size = {1.f, 1.f};
        front.sortingOrder = 1;
    }
    Image frame = Frame();
    EXPECT_TRUE(Near(frame.PixelAt(640, 360), RED));  // the gap between them
    EXPECT_TRUE(Near(frame.PixelAt(640 - 40, 360), GREEN));
    EXPECT_TRUE(Near(frame.PixelAt(640 + 130, 360), RED));      // beside them
    EXPECT_TRUE(Near(frame.PixelAt(640 - 40, 360 - 60), RED));  // above them
    // A see-through picture in front hides nothing.
    SpriteRenderer& glass = MakeSprite("Green");
    // The glass covers the red entirely. If it counted as opaque, the red could be skipped and the
    // camera's blue would mix in instead.
    glass.size = {6.f, 4.f};
    glass.sortingOrder = 2;
    glass.color = {1.f, 1.f, 1.f, 0.5f};
    frame = Frame();
    // Half green over red: (0, 0.5, 0) + (0.5, 0, 0) = (0.5, 0.5, 0).
    EXPECT_TRUE(Near(frame.PixelAt(640 + 130, 360), {0.5f, 0.5f, 0.f, 1.f}, 0.03f));
}

}  // namespace
}  // namespace rotavo::test
