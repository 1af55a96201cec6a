/*
 * Checks text from line breaking up to the widget that shows it. The layout test calls the
 * wrapping function alone, with a made-up measure, so its results depend on no font. The widget
 * tests put a Text on a canvas and read back its lines and size while the resolution, the language
 * or the font folders change. Localization and the font folders are static state, so the tests
 * that change them also put them back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Logger.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRasterizer.h"
#include "support/ContentSandbox.h"
#include "support/TempFolder.h"

namespace rotavo::test {
namespace {

using namespace platform;
using Lines = std::vector<std::string>;

// A width of 0 sets no limit, and a line may fill its width exactly: "save the" is 8 characters,
// 80 wide. A word wider than the line is cut, so at 30 "save" becomes "sav" and "e", and "e the"
// would need 50. Runs of spaces collapse to one, an empty line is kept, and empty text still gives
// one line.
TEST(TextLayoutTest, BreaksAtLineFeedsAndBetweenWordsToFitTheWidth) {
    struct Case {
        const char* text;
        float width;  // every character is 10 wide
        Lines lines;
    };
    const Case cases[] = {
        {"save the pilot", 0.f, {"save the pilot"}},
        {"save the pilot", 80.f, {"save the", "pilot"}},
        {"save the pilot", 30.f, {"sav", "e", "the", "pil", "ot"}},
        {"one\ntwo three\r\n\nfour", 0.f, {"one", "two three", "", "four"}},
        {"one\ntwo three", 50.f, {"one", "two", "three"}},
        {"  spaced   out  ", 200.f, {"spaced out"}},
        {"\xc3\xa4\xc3\xa4\xc3\xa4",
         20.f,
         {"\xc3\xa4\xc3\xa4", "\xc3\xa4"}},  // never splits a character
        {"", 100.f, {""}},
    };
    // UTF-8 continuation bytes (10xxxxxx) add no width, so the two bytes of "\xc3\xa4" count as
    // one character of 10.
    auto measure = [](std::string_view text) {
        float width = 0.f;
        for (unsigned char c : text) width += (c & 0xC0) == 0x80 ? 0.f : 10.f;
        return width;
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::TextLayout::Wrap(c.text, c.width, measure), c.lines) << c.text;
}

class TextTest : public UiTest {
protected:
    ui::Text& MakeText(const std::string& content, Vector2 size) {
        auto& text = MakeElement("Text", canvas, {0, 0}, size).AddComponent<ui::Text>();
        text.text = content;
        return text;
    }

    ui::Canvas& canvas = MakeCanvas();
};

TEST_F(TextTest, WrapsWithinItsWidthAtEveryResolution) {
    const std::string sentence = "The rotavo lowers its winch to the stranded people on the rig";
    ui::Text& text = MakeText(sentence, {300, 200});
    for (int width : {1280, 1920}) {
        SetScreen(width, width * 9 / 16);
        Step();
        float scale = static_cast<float>(width) / 1280.f;
        const Lines& lines = text.Lines();
        ASSERT_GE(lines.size(), 3u) << width;
        std::string joined;
        for (const std::string& line : lines) {
            joined += (joined.empty() ? "" : " ") + line;
            // Measured at the size on the screen, 24 pixels at 1280 and 36 at 1920, against a
            // limit of 300 and 450 pixels.
            float pixels = ui::TextRasterizer::MeasureWidth(line, text.fontStyle,
                                                            static_cast<int>(24 * scale));
            EXPECT_LE(pixels, 300.f * scale) << line;
        }
        // Joining with single spaces gives the sentence back only if no word was lost or cut.
        EXPECT_EQ(joined, sentence);
        EXPECT_LE(text.TextSize().x, 300.f);
    }
    text.wrap = false;
    EXPECT_EQ(text.Lines(), Lines{sentence});
    EXPECT_GT(text.TextSize().x, 300.f);
}

TEST_F(TextTest, ShowsTheTextOfItsLocalizationKeyInTheCurrentLanguage) {
    ContentSandbox content;
    content.Write("localization/en.json", R"({"texts": {"menu.play": "Play"}})");
    content.Write("localization/fi.json", R"({"texts": {"menu.play": "Pelaa"}})");
    Localization::Reset();
    ASSERT_TRUE(Localization::Initialize("en"));
    ui::Text& text = MakeText("unused", {300, 50});
    // While a key is set it wins over the text field; clearing it brings "unused" back.
    text.localizationKey = "menu.play";
    EXPECT_EQ(text.Lines(), Lines{"Play"});
    ASSERT_TRUE(Localization::SelectCulture("fi"));
    EXPECT_EQ(text.Lines(), Lines{"Pelaa"});
    text.localizationKey.clear();
    EXPECT_EQ(text.Lines(), Lines{"unused"});
    // Drops the sandbox's texts so that later tests do not see them.
    Localization::Reset();
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndTheTextDrawsNothing) {
    TempFolder empty;
    ui::TextRasterizer::SetFontFolders({empty.Path()});
    LogCapture log;
    ui::Text& text = MakeText("Hello", {300, 50});
    text.fontStyle = ui::FontStyle::Bold;
    EXPECT_EQ(text.TextSize(), Vector2{});
    // Asks for the same font again with another text; the counts below must still be 1.
    text.text = "Hello again";
    EXPECT_EQ(text.TextSize(), Vector2{});
    EXPECT_EQ(log.Count("Unable to find the font DejaVuSans-Bold.ttf"), 1) << log.Text();
    EXPECT_EQ(log.Count(empty.Path().string()), 1) << log.Text();
    // With an empty list the font is found again, and the same widget then measures a width.
    ui::TextRasterizer::SetFontFolders({});
    EXPECT_GT(text.TextSize().x, 0.f);
}

}  // namespace
}  // namespace rotavo::test
