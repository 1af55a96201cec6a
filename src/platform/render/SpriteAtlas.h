#pragma once

#include <vector>

#include "platform/engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace rotavo::platform {

struct PictureBand;

// Where a sprite's picture is: a texture and the part of it that holds the picture (0..1 from
// the texture's top-left corner).
struct SpriteImage {
    SDL_Texture* texture = nullptr;
    Vector2 uvMin{0.f, 0.f};
    Vector2 uvMax{1.f, 1.f};
    // Every pixel of the picture is fully opaque: drawn without blending at full alpha.
    bool opaque = false;
    // A large picture's bands, when it draws cheaper cut into them (owned by the device).
    const std::vector<PictureBand>* bands = nullptr;

    explicit operator bool() const { return texture != nullptr; }
    // A coordinate over the picture (0..1) to one over the texture.
    Vector2 Map(Vector2 uv) const {
        return {uvMin.x + uv.x * (uvMax.x - uvMin.x), uvMin.y + uv.y * (uvMax.y - uvMin.y)};
    }
};

// Small sprite pictures packed into a few large textures, so a stage full of different sprites
// draws in a few batches instead of one draw call per sprite. Each picture gets a one-pixel
// border copied from its edge, so filtering at its edge never reaches a neighbour. Pictures
// removed leave their place to later ones; a page left empty is freed.
class SpriteAtlas {
public:
    static constexpr int PAGE_SIZE = 2048;
    // Pictures larger than this on either side get a texture of their own.
    static constexpr int LARGEST = 512;

    explicit SpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies an RGBA picture in; empty when it does not fit (too large) or the page cannot be
    // made.
    SpriteImage Add(SDL_Surface* rgba);
    // Frees the place of a picture Add returned; nothing for one from elsewhere. The picture
    // must no longer be drawn.
    void Remove(const SpriteImage& image);
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height, x;
        std::vector<Span> free;  // places given back, left of x
        int pictures = 0;
    };
    struct Page {
        SDL_Texture* texture;
        std::vector<Shelf> shelves;
        int top;
        int pictures = 0;
    };
    static bool Place(Page& page, int width, int height, int& x, int& y);
    Page* NewPage();

    SDL_Renderer* renderer_;
    std::vector<Page> pages_;
};

}  // namespace rotavo::platform
