/*
 * Checks the disk cache of rasterized SVG sprites and the rasterizer that fills it. A raster is
 * filed under its source text and height; the rasterizer uses a kept one if it can, and otherwise
 * draws the picture and stores it. The tests put wrong, damaged or old entries on disk to tell a
 * cached result from a new one. The last tests look at the rasterizer alone, above all at when it
 * calls a picture opaque.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/FileSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRasterizer.h"

namespace rotavo::test {
namespace {

using namespace platform;

const std::string RED_SQUARE = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                               R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";

// Rasterizes `source` at `height` on the rasterizer's threads; its cache write is done once the
// rasterizer is gone.
SpriteRasterizer::Result Rasterize(const std::string& source, int height, bool silhouette = false) {
    SpriteRasterizer rasterizer(2);
    rasterizer.Submit({7, "Square", source, true, height, silhouette});
    std::vector<SpriteRasterizer::Result> results = rasterizer.TakeSome();
    // Anything but exactly one result gives an empty Result, so front() is not called on an empty
    // vector.
    return results.size() == 1 ? std::move(results.front()) : SpriteRasterizer::Result{};
}

TEST(SpriteCacheTest, LivesInTheCacheFolderTheTestsGive) {
    // Tests never write into the player's own cache.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(SpriteCache::Folder(), std::filesystem::path(cache) / "Rotavo");
}

TEST(SpriteCacheTest, ARasterIsKeptByPictureAndHeightAndReadBackWhole) {
    SpriteRasterizer::Result made = Rasterize(RED_SQUARE, 20);
    ASSERT_EQ(made.rgba.Width(), 20);
    EXPECT_EQ(made.rgba.PixelAt(10, 10), (Color{1.f, 0.f, 0.f, 1.f}));
    std::optional<Image> kept = SpriteCache::Load(RED_SQUARE, 20);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Pixels(), made.rgba.Pixels());
    // Height and source text are both part of the key: one pixel more, or one added space, finds
    // nothing.
    EXPECT_FALSE(SpriteCache::Load(RED_SQUARE, 21));
    EXPECT_FALSE(SpriteCache::Load(RED_SQUARE + " ", 20));
}

TEST(SpriteCacheTest, AKeptRasterIsUsedInsteadOfRasterizingAgain) {
    // Green pixels are filed under the red picture's source, so green coming back proves that the
    // cache was read.
    Image green(20, 20, 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) green.SetPixel(x, y, {0.f, 1.f, 0.f, 1.f});
    ASSERT_TRUE(SpriteCache::Store(RED_SQUARE, green));
    SpriteRasterizer::Result made = Rasterize(RED_SQUARE, 20, true);
    EXPECT_EQ(made.rgba.PixelAt(3, 3), (Color{1.f, 1.f, 1.f, 1.f}));  // the silhouette of it
    EXPECT_TRUE(made.opaque);
    // Still green without the silhouette, so the white version made above did not replace the
    // stored entry.
    EXPECT_EQ(Rasterize(RED_SQUARE, 20).rgba.PixelAt(3, 3), (Color{0.f, 1.f, 0.f, 1.f}));
}

TEST(SpriteCacheTest, ADamagedEntryIsIgnoredAndRebuilt) {
    // Each function edits the file's bytes in place. The flipped bit leaves the length and the
    // start intact, so only a check of the contents can notice it.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes.resize(bytes.size() - 7); },       // cut short
        [](std::string& bytes) { bytes[bytes.size() - 50] ^= 0x40; },     // a pixel changed
        [](std::string& bytes) { bytes[0] = 'X'; },                       // not ours
        [](std::string& bytes) { bytes[12] = static_cast<char>(0x7f); },  // a wrong width
        [](std::string& bytes) { bytes = "garbage"; },
    };
    std::filesystem::path file = SpriteCache::FileFor(RED_SQUARE, 16);
    for (size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        // Every round needs a good entry to damage: the first makes it, later ones find the one
        // rebuilt in the round before.
        SpriteRasterizer::Result fresh = Rasterize(RED_SQUARE, 16);
        std::optional<std::string> bytes = FileSystem::ReadAll(file);
        ASSERT_TRUE(bytes);
        damages[i](*bytes);
        ASSERT_TRUE(FileSystem::WriteAll(file, *bytes));
        EXPECT_FALSE(SpriteCache::Load(RED_SQUARE, 16));

        // With no usable entry, the rasterizer has to draw the picture anew and store it again.
        SpriteRasterizer::Result again = Rasterize(RED_SQUARE, 16);
        EXPECT_EQ(again.rgba.Pixels(), fresh.rgba.Pixels());
        std::optional<Image> rebuilt = SpriteCache::Load(RED_SQUARE, 16);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->Pixels(), fresh.rgba.Pixels());
    }
}

TEST(SpriteCacheTest, WithoutACacheFolderPicturesAreStillMade) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    std::string kept = cache ? cache : "";
    std::filesystem::path blocked = std::filesystem::path(kept) / "not-a-folder";
    std::filesystem::create_directories(kept);
    ASSERT_TRUE(FileSystem::WriteAll(blocked, "a file where the folder would go"));
    // The cache folder would now lie beneath a plain file, so it cannot be created, whatever
    // rights the user has.
    setenv("XDG_CACHE_HOME", blocked.c_str(), 1);
    std::string error;
    EXPECT_FALSE(SpriteCache::Store(RED_SQUARE, Rasterize(RED_SQUARE, 12).rgba, &error));
    EXPECT_NE(error.find("not-a-folder"), std::string::npos) << error;
    EXPECT_EQ(Rasterize(RED_SQUARE, 12).rgba.PixelAt(6, 6), (Color{1.f, 0.f, 0.f, 1.f}));
    // The environment belongs to the whole process, so the value is put back for later tests.
    // Between the two setenv calls only EXPECT is used, as a failing ASSERT would return before
    // this line.
    setenv("XDG_CACHE_HOME", kept.c_str(), 1);
}

TEST(SpriteCacheTest, TrimDropsFilesUnusedForLongThenTheLeastRecentlyUsedOverTheBudget) {
    namespace fs = std::filesystem;
    using std::chrono::hours;
    // Stores a blank square picture and sets its file time back by the given age, since Trim
    // judges last use by that time.
    auto keep = [](const std::string& source, int height, hours age) {
        Image picture(height, height, 4);
        EXPECT_TRUE(SpriteCache::Store(source, picture));
        fs::path file = SpriteCache::FileFor(source, height);
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
        return file;
    };
    fs::path fresh = keep("fresh", 10, hours(1));
    fs::path older = keep("older", 10, hours(24));
    fs::path stale = keep("stale", 10, SpriteCache::MAX_AGE + hours(1));
    fs::path other = SpriteCache::Folder() / "notes.txt";
    ASSERT_TRUE(FileSystem::WriteAll(other, "not a sprite"));
    // Only the stale entry, one hour beyond MAX_AGE, goes; the text file is neither removed nor
    // counted.
    EXPECT_EQ(SpriteCache::Trim(), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh) && fs::exists(older) && fs::exists(other));
    // Over the budget, the least recently used goes first.
    EXPECT_EQ(SpriteCache::Trim(fs::file_size(fresh) + 1), 1);
    // The budget holds this file and one byte more, so the older one, unused for 24 hours against
    // one, had to make room.
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(older));
}

TEST(SpriteCacheTest, ReadingAnEntryMarksItUsed) {
    namespace fs = std::filesystem;
    SpriteRasterizer::Result made = Rasterize(RED_SQUARE, 14);
    fs::path file = SpriteCache::FileFor(RED_SQUARE, 14);
    // At twice MAX_AGE the entry would be dropped by the next Trim, unless the Load below renews
    // its time.
    auto longAgo = fs::file_time_type::clock::now() - SpriteCache::MAX_AGE * 2;
    fs::last_write_time(file, longAgo);
    ASSERT_TRUE(SpriteCache::Load(RED_SQUARE, 14));
    EXPECT_GT(fs::last_write_time(file), longAgo + SpriteCache::MAX_AGE);
    EXPECT_EQ(SpriteCache::Trim(), 0);
    EXPECT_TRUE(fs::exists(file));
}

TEST(SpriteRasterizerTest, OpaqueOnlyWhenThePictureFillsItsWholeRectangle) {
    struct Case {
        const char* body;
        int height;
        bool opaque;
    };
    // The last three fail in different ways: the circle misses the corners, the opacity thins
    // every pixel, and the 8 wide rectangle leaves 2 of 10 columns empty.
    const Case cases[] = {
        {R"(<rect width="10" height="10" fill="#ff0000"/>)", 10, true},
        // At 15 pixels high the picture is 15.75 wide: its last column is part covered.
        {R"(<rect width="10.5" height="10" fill="#ff0000"/>)", 15, true},
        {R"(<circle cx="5" cy="5" r="5" fill="#ff0000"/>)", 10, false},
        {R"(<rect width="10" height="10" fill="#ff0000" opacity="0.5"/>)", 10, false},
        {R"(<rect width="8" height="10" fill="#ff0000"/>)", 10, false},  // a clear stripe
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The picture must be as wide as its rectangle: at 10 instead of 10.5 it would scale to
        // exactly 15 pixels and have no part covered column.
        std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") +
                          (std::string(c.body).find("10.5") != std::string::npos ? "10.5" : "10") +
                          R"(" height="10">)" + c.body + "</svg>";
        SpriteRasterizer::Result made = SpriteRasterizer::Make({1, "Case", svg, true, c.height});
        ASSERT_FALSE(made.rgba.Empty()) << made.error;
        EXPECT_EQ(made.opaque, c.opaque);
        if (c.opaque) {
            // For the 15.75 wide case this pixel lies in the part covered column, and its alpha
            // must still be full.
            EXPECT_EQ(made.rgba.PixelAt(made.rgba.Width() - 1, c.height - 1).a, 1.f);
        }
    }
}

TEST(SpriteRasterizerTest, TheOilRigsBackdropIsDrawnWithoutBlending) {
    // It fills the screen: blended, it costs the fill of a second screen every frame.
    std::optional<std::string> backdrop = FileSystem::ReadAll(
        std::filesystem::path(ROTAVO_SOURCE_CONTENT_DIR) / "sprites/oilrig/Backdrop.svg");
    ASSERT_TRUE(backdrop);
    for (int height : {720, 1234}) {
        SpriteRasterizer::Result made =
            SpriteRasterizer::Make({1, "Backdrop", *backdrop, true, height});
        EXPECT_TRUE(made.opaque) << height;
        // And most of it, the sky's and the water's gradients, fills without a texture.
        float flat = 0.f;
        // Adds up the heights of the flat bands as shares of the picture, so over 0.8 means more
        // than four fifths of it.
        for (const PictureBand& band : made.bands)
            if (band.flat) flat += band.bottom - band.top;
        EXPECT_GT(flat, 0.8f) << height;
    }
}

TEST(SpriteRasterizerTest, ADamagedPictureGivesItsReason) {
    // The text ends in the middle of an attribute, so there is nothing to draw; the failure comes
    // back as an empty image with an error text.
    SpriteRasterizer::Result made = SpriteRasterizer::Make({1, "Broken", "<svg width=", true, 10});
    EXPECT_TRUE(made.rgba.Empty());
    EXPECT_FALSE(made.error.empty());
}

}  // namespace
}  // namespace rotavo::test
