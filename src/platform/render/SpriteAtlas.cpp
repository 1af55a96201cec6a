#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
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

SpriteAtlas::~SpriteAtlas() {
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
}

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
    ++page->pictures;
    SurfacePtr bordered = WithBorder(rgba);
    SDL_Rect area{x, y, width, height};
    if (bordered) SDL_UpdateTexture(page->texture, &area, bordered->pixels, bordered->pitch);
    float size = static_cast<float>(PAGE_SIZE);
    SpriteImage image{
        page->texture,
        {static_cast<float>(x + BORDER) / size, static_cast<float>(y + BORDER) / size},
        {static_cast<float>(x + BORDER + rgba->w) / size,
         static_cast<float>(y + BORDER + rgba->h) / size}};
    if (!bordered) Remove(image);
    return bordered ? image : SpriteImage{};
}

void SpriteAtlas::Remove(const SpriteImage& image) {
    auto page = std::find_if(pages_.begin(), pages_.end(),
                             [&](const Page& p) { return p.texture == image.texture; });
    if (page == pages_.end()) return;
    // Page coordinates are whole pixels over a power of two: the division was exact.
    auto pixel = [](float uv) { return static_cast<int>(std::lround(uv * PAGE_SIZE)); };
    int x = pixel(image.uvMin.x) - BORDER, y = pixel(image.uvMin.y) - BORDER;
    int width = pixel(image.uvMax.x) + BORDER - x;
    auto shelf = std::find_if(page->shelves.begin(), page->shelves.end(),
                              [y](const Shelf& s) { return s.y == y; });
    if (shelf == page->shelves.end()) return;
    --shelf->pictures;
    --page->pictures;
    if (shelf->pictures == 0) {
        shelf->x = 0;
        shelf->free.clear();
    } else if (x + width == shelf->x) {
        shelf->x = x;
    } else {
        shelf->free.push_back({x, width});
    }
    // Merge neighbours, and give back to the shelf's end what reaches it.
    std::sort(shelf->free.begin(), shelf->free.end(),
              [](const Span& a, const Span& b) { return a.x < b.x; });
    std::vector<Span> merged;
    for (const Span& span : shelf->free) {
        if (!merged.empty() && merged.back().x + merged.back().width == span.x)
            merged.back().width += span.width;
        else
            merged.push_back(span);
    }
    while (!merged.empty() && merged.back().x + merged.back().width == shelf->x) {
        shelf->x = merged.back().x;
        merged.pop_back();
    }
    shelf->free = std::move(merged);
    // Empty shelves on top go back to the page.
    while (!page->shelves.empty() && page->shelves.back().pictures == 0) {
        page->top = page->shelves.back().y;
        page->shelves.pop_back();
    }
    // An empty page is freed, but for the last one, which the next picture would need again.
    if (page->pictures == 0 && pages_.size() > 1) {
        SDL_DestroyTexture(page->texture);
        pages_.erase(page);
    }
}

bool SpriteAtlas::Place(Page& page, int width, int height, int& x, int& y) {
    for (Shelf& shelf : page.shelves) {
        // An empty shelf takes anything as tall or less; others keep to pictures about their
        // height, so tall shelves are not filled with slivers.
        bool fits = height <= shelf.height &&
                    (shelf.pictures == 0 || static_cast<float>(height) * SHELF_SLACK + 4.f >=
                                                static_cast<float>(shelf.height));
        if (!fits) continue;
        auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                                 [width](const Span& s) { return s.width >= width; });
        if (span != shelf.free.end()) {
            x = span->x;
            span->x += width;
            span->width -= width;
            if (span->width == 0) shelf.free.erase(span);
        } else if (shelf.x + width <= PAGE_SIZE) {
            x = shelf.x;
            shelf.x += width;
        } else {
            continue;
        }
        y = shelf.y;
        ++shelf.pictures;
        return true;
    }
    if (page.top + height > PAGE_SIZE) return false;
    page.shelves.push_back({page.top, height, width, {}, 1});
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
    pages_.push_back({texture, {}, 0, 0});
    return &pages_.back();
}

}  // namespace rotavo::platform
