/*
 * Opens fonts on demand and uses them to measure lines and to compose them into one texture.
 * Measuring, line height and rendering all go through OpenFont, which starts SDL_ttf at first use
 * and caches one font per style and clamped size in shared static state. That cache lasts until
 * SetFontFolders or Shutdown empties it. Nothing here locks the state, so calls must not overlap
 * between threads.
 */
#include "platform/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Texture.h"

namespace rotavo::platform::ui {

namespace {

constexpr int MAX_PIXEL_SIZE = 512;

struct Fonts {
    bool initialized = false;
    bool initFailed = false;
    std::vector<std::filesystem::path> folders;
    // Owns the fonts; a null entry records a failed search.
    std::map<std::pair<FontStyle, int>, TTF_Font*> open;
    bool reported[2] = {false, false};
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

const char* FileOf(FontStyle style) {
    return style == FontStyle::Bold ? TextRasterizer::BOLD_FONT : TextRasterizer::REGULAR_FONT;
}

std::vector<std::filesystem::path> FontFolders() {
    if (!fonts().folders.empty()) return fonts().folders;
    return {ContentFolder::Resolve("fonts"), TextRasterizer::SYSTEM_FONT_FOLDER};
}

// Font pointers from OpenFont are invalid after this. The reported flags are reset too, so a
// failure after a change of folders is logged afresh.
void CloseFonts() {
    for (auto& [key, font] : fonts().open)
        if (font) TTF_CloseFont(font);
    fonts().open.clear();
    fonts().reported[0] = fonts().reported[1] = false;
}

void ReportOnce(FontStyle style, const std::string& message) {
    bool& reported = fonts().reported[style == FontStyle::Bold ? 1 : 0];
    if (reported) return;
    reported = true;
    Logger::Error(message);
}

TTF_Font* OpenFont(FontStyle style, int pixelSize) {
    Fonts& f = fonts();
    // A failed start is not tried again until Shutdown clears initFailed.
    if (!f.initialized && !f.initFailed) {
        f.initialized = TTF_Init() == 0;
        f.initFailed = !f.initialized;
        if (f.initFailed) Logger::Error(std::string("Unable to start SDL_ttf: ") + TTF_GetError());
    }
    if (!f.initialized) return nullptr;
    // Clamped before the key is made, so sizes 600 and 700 share the font opened at 512.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    auto key = std::make_pair(style, pixelSize);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;

    TTF_Font* font = nullptr;
    std::string looked;
    for (const auto& folder : FontFolders()) {
        std::filesystem::path file = folder / FileOf(style);
        looked += (looked.empty() ? "" : ", ") + folder.string();
        if (!FileSystem::Exists(file)) continue;
        font = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (!font) {
            ReportOnce(style, "Unable to read the font " + file.string() + ": " + TTF_GetError());
            // An unreadable file ends the search, so later folders are not tried. The "Unable to
            // find" report below then stays silent, as this style is already marked as reported.
            break;
        }
    }
    if (!font)
        ReportOnce(style, std::string("Unable to find the font ") + FileOf(style) + " (looked in " +
                              looked + "; the package fonts-dejavu-core provides it): texts in " +
                              (style == FontStyle::Bold ? "bold" : "the normal style") +
                              " are not drawn");
    f.open[key] = font;  // a missing font is remembered too, so it is looked for once
    return font;
}

}  // namespace

void TextRasterizer::SetFontFolders(std::vector<std::filesystem::path> folders) {
    CloseFonts();
    fonts().folders = std::move(folders);
}

float TextRasterizer::MeasureWidth(std::string_view line, FontStyle style, int pixelSize) {
    TTF_Font* font = OpenFont(style, pixelSize);
    if (!font || line.empty()) return 0.f;
    int width = 0, height = 0;
    // SDL_ttf needs a null-terminated string, which a string_view does not promise, hence the
    // copy. A failure measures 0, which the wrapping treats as fitting.
    if (TTF_SizeUTF8(font, std::string(line).c_str(), &width, &height) != 0) return 0.f;
    return static_cast<float>(width);
}

int TextRasterizer::LineHeight(FontStyle style, int pixelSize) {
    TTF_Font* font = OpenFont(style, pixelSize);
    return font ? TTF_FontLineSkip(font) : 0;
}

std::shared_ptr<Texture> TextRasterizer::Render(const std::vector<std::string>& lines,
                                                FontStyle style, int pixelSize, float alignment) {
    TTF_Font* font = OpenFont(style, pixelSize);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* surface =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!line.empty() && !surface)
            Logger::Warning("Unable to render the text \"" + line + "\": " + TTF_GetError());
        if (surface) width = std::max(width, surface->w);
        // Null entries are kept for empty or failed lines so that the index stays equal to the
        // row.
        rendered.push_back(surface);
    }
    int lineHeight = TTF_FontLineSkip(font);
    // Empty lines count as well: three lines at a spacing of 20 make a block 60 high.
    int height = lineHeight * static_cast<int>(lines.size());
    std::shared_ptr<Texture> texture;
    if (width > 0 && height > 0) {
        SDL_Surface* block =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (block) {
            // The transparent pixels are white rather than black, so filtering at the glyph edges
            // does not darken them.
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i]) continue;
                // Copies the glyphs' alpha as it is instead of blending it into the transparent
                // block.
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
                // In a block 200 wide, a line of 120 starts at 0 when left-aligned, 40 when
                // centred and 80 when right-aligned.
                SDL_Rect at{static_cast<int>(std::lround(
                                static_cast<float>(width - rendered[i]->w) * alignment)),
                            static_cast<int>(i) * lineHeight, rendered[i]->w, rendered[i]->h};
                SDL_BlitSurface(rendered[i], nullptr, block, &at);
            }
            texture = Texture::FromSurface(block);
            SDL_FreeSurface(block);
        } else {
            Logger::Warning(std::string("Unable to make room for a text: ") + SDL_GetError());
        }
    }
    // SDL_FreeSurface accepts null, so the gaps need no test.
    for (SDL_Surface* surface : rendered) SDL_FreeSurface(surface);
    return texture;
}

void TextRasterizer::Shutdown() {
    // Fonts must be closed while SDL_ttf is still running. The folders set earlier are kept, and
    // the next OpenFont starts the library again.
    CloseFonts();
    if (fonts().initialized) TTF_Quit();
    fonts().initialized = false;
    fonts().initFailed = false;
}

}  // namespace rotavo::platform::ui
