#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextOptions.h"

namespace rotavo::platform {
class Texture;
}

namespace rotavo::platform::ui {

// Measures and renders text with SDL_ttf. Fonts are opened once per style and pixel size. A
// font file that cannot be found or read is reported once, naming the file and where it was
// looked for; texts in that style then measure 0 and draw nothing.
class TextRasterizer {
public:
    static constexpr const char* REGULAR_FONT = "DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "DejaVuSans-Bold.ttf";
    static constexpr const char* SYSTEM_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";

    // Where font files are looked for, in order. Empty: content/fonts, then SYSTEM_FONT_FOLDER.
    // Closes the fonts opened so far.
    static void SetFontFolders(std::vector<std::filesystem::path> folders);

    // Width of one line in pixels.
    static float MeasureWidth(std::string_view line, FontStyle style, int pixelSize);
    // Distance between two lines' baselines in pixels.
    static int LineHeight(FontStyle style, int pixelSize);
    // White text on transparent pixels, one line under the other, each placed across the widest
    // by `alignment` (0 left, 0.5 centred, 1 right). Null when there is nothing to draw.
    static std::shared_ptr<Texture> Render(const std::vector<std::string>& lines, FontStyle style,
                                           int pixelSize, float alignment);

    // Closes every font and SDL_ttf itself.
    static void Shutdown();
};

}  // namespace rotavo::platform::ui
