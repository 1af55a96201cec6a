/*
 * Checks that a picture's pixel size can be read from the text of an SVG's opening tag, without
 * rasterizing it. One test runs ReadSvgSize over a table of hand-written tags, where an empty
 * result means the tag alone cannot settle the size. The other walks the game's sprite folder and
 * requires the same answer that Image::Decode gives for each file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/FileSystem.h"
#include "platform/render/Image.h"
#include "platform/render/SvgHeader.h"

namespace rotavo::test {
namespace {

using namespace platform;

TEST(SvgHeaderTest, SizeFromWidthHeightAndViewBox) {
    struct Case {
        const char* document;
        std::optional<PixelSize> size;
    };
    // Fractions are rounded, so 12.5px becomes 13. A missing side is taken from the viewBox
    // unscaled: width 40 with a box of 80 by 20 gives 40 by 20, not 40 by 10. The attribute
    // stroke-width must not pass for width.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="3000" height="1600" viewBox="0 0 30 16">)",
         PixelSize{3000, 1600}},
        {R"(<?xml version="1.0"?><svg width='12.5px' height = "7">)", PixelSize{13, 7}},
        {R"(<svg viewBox="0 -10 40,20" stroke-width="3">)", PixelSize{40, 20}},
        {R"(<svg width="40" viewBox="0 0 80 20">)", PixelSize{40, 20}},
        // Sizes only the rasterizer can tell.
        {R"(<svg width="10mm" height="10mm">)", std::nullopt},
        {R"(<svg width="100%" height="100%" viewBox="0 0 4 4">)", std::nullopt},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
         std::nullopt},
        {"not a picture", std::nullopt},
        {R"(<svgx width="4" height="4">)", std::nullopt},
        {R"(<svg width="0" height="4">)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(ReadSvgSize(c.document), c.size);
    }
}

TEST(SvgHeaderTest, EverySpriteOfTheGameHasTheSizeItsPictureDecodesTo) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(ROTAVO_SOURCE_CONTENT_DIR) / "sprites")) {
        if (entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        std::optional<std::string> bytes = FileSystem::ReadAll(entry.path());
        ASSERT_TRUE(bytes);
        std::optional<PixelSize> size = ReadSvgSize(*bytes);
        ASSERT_TRUE(size);
        std::string error;
        std::optional<Image> decoded = Image::Decode(*bytes, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*size, (PixelSize{decoded->Width(), decoded->Height()}));
        ++checked;
    }
    // Without this the test would pass on a folder holding no SVG files.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace rotavo::test
