#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "platform/render/SdlImage.h"

namespace rotavo::platform {

namespace {

// A shelf takes pictures up to this much shorter than itself, so tall shelves are not filled
// with slivers.
constexpr float SHELF_SLACK = 1.3f;
constexpr int BORDER = 1;

// The picture with its edge pixels repeated once all round.
SurfacePtr WithBorder(SDL_Surface* rgba) {
    int w = rgba->w, h = rgba->h;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w + 2 * BORDER, h + 2 * BORDER, 32,
                                                  SDL_PIXELFORMAT_RGBA32));
    if (!out) return nullptr;
    auto row = [](SDL_Surface* s, int y) {
        return static_cast<std::uint8_t*>(s->pixels) +
               static_cast<size_t>(s->pitch) * static_cast<size_t>(y);
    };
    for (int y = 0; y < h + 2 * BORDER; ++y) {
        int source = std::clamp(y - BORDER, 0, h - 1);
        std::uint8_t* to = row(out.get(), y);
        const std::uint8_t* from = row(rgba, source);
        std::memcpy(to + BORDER * 4, from, static_cast<size_t>(w) * 4);
        std::memcpy(to, from, 4);
        std::memcpy(to + static_cast<size_t>(w + BORDER) * 4, from + static_cast<size_t>(w - 1) * 4,
                    4);
    }
    return out;
}

}  // namespace

SpriteImage SpriteAtlas::Add(SDL_Surface* rgba) {
    if (rgba->w > LARGEST || rgba->h > LARGEST || rgba->w <= 0 || rgba->h <= 0) return {};
    int width = rgba->w + 2 * BORDER, height = rgba->h + 2 * BORDER;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (Page& candidate : pages_)
        if (Place(candidate, width, height, x, y)) {
            page = &candidate;
            break;
        }
    if (!page) {
        page = NewPage();
        if (!page || !Place(*page, width, height, x, y)) return {};
    }
    SurfacePtr bordered = WithBorder(rgba);
    if (!bordered) return {};
    SDL_Rect area{x, y, width, height};
    SDL_UpdateTexture(page->texture, &area, bordered->pixels, bordered->pitch);
    float size = static_cast<float>(PAGE_SIZE);
    return {page->texture,
            {static_cast<float>(x + BORDER) / size, static_cast<float>(y + BORDER) / size},
            {static_cast<float>(x + BORDER + rgba->w) / size,
             static_cast<float>(y + BORDER + rgba->h) / size}};
}

bool SpriteAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        if (height > shelf.height ||
            static_cast<float>(height) * SHELF_SLACK + 4.f < static_cast<float>(shelf.height))
            continue;
        if (shelf.x + width > PAGE_SIZE) continue;
        x = shelf.x;
        y = shelf.y;
        shelf.x += width;
        return true;
    }
    if (page.top + height > PAGE_SIZE) return false;
    page.shelves.push_back({page.top, height, width});
    x = 0;
    y = page.top;
    page.top += height;
    return true;
}

SpriteAtlas::Page* SpriteAtlas::NewPage() {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, PAGE_SIZE, PAGE_SIZE);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Left uncleared: only the pictures and their borders are ever sampled.
    pages_.push_back({texture, {}, 0});
    return &pages_.back();
}

}  // namespace rotavo::platform
