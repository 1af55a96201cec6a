#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rotavo::platform {

class RenderDevice;

// Byte colour of a vertex.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color color);
};

// Channel by channel: how tints and colours over a lifetime combine.
constexpr Color Modulate(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color32 Modulate(Color32 a, Color32 b);

// Laid out as SDL_Vertex, so batches go to SDL_RenderGeometry without copying.
struct DrawVertex {
    float x, y;
    Color32 color;
    float u, v;
};

// Opaque is chosen by the list itself, for an alpha item whose picture and colours are all
// fully opaque: nothing behind it shows, so blending it would only cost fill.
enum class BlendMode { Alpha, Additive, Opaque };

// Where an item goes in the picture: sorting layer, order in the layer, then the farther (larger
// z) first, then the order renderers were made in.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0.f;
    std::uint64_t sequence = 0;
};

struct WorldBox {
    Vector2 min;
    Vector2 max;
    static WorldBox Around(const Vector2* points, int count);
    WorldBox Grown(float margin) const;
};

// Everything one camera (or the overlay) draws in a frame: items of triangles with one texture
// each, sorted, then drawn in as few SDL_RenderGeometry calls as consecutive items sharing a
// texture, blend mode and clip allow.
class DrawList {
public:
    // worldToPixels maps world (or screen) coordinates to the target's pixels.
    void Begin(RenderDevice& device, const Affine2D& worldToPixels, WorldBox view,
               float pixelsPerUnit);

    RenderDevice& Device() const { return *device_; }
    // Target pixels per world unit, for choosing the raster size of sprites.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const Affine2D& WorldToPixels() const { return worldToPixels_; }
    bool Visible(const WorldBox& box) const;

    // Starts an item; the vertices and triangles added next belong to it. An empty image
    // draws flat, in the vertices' colours. An item whose vertices are all fully transparent is
    // not drawn.
    void BeginItem(const SortKey& key, const SpriteImage& image,
                   BlendMode blend = BlendMode::Alpha);
    // uv is over the item's picture (0..1 from its top-left), held at its edges as a texture of
    // its own would be. Returns the vertex's index inside the item.
    int Vertex(Vector2 world, Color32 color, Vector2 uv);
    void Triangle(int a, int b, int c);
    // Corners counter-clockwise from the bottom-left; uv (0, 0) is the texture's top-left.
    void Quad(const Vector2 corners[4], const Vector2 uvs[4], Color32 color);
    // A sprite's whole picture over the corners (as Quad's, the picture's top edge from the
    // fourth to the third), tinted; a picture cut into bands is drawn band by band.
    void Picture(const SortKey& key, const SpriteImage& image, const Vector2 corners[4],
                 Color32 tint);
    // Items added next are clipped to this rectangle of target pixels (the overlay's clips).
    void SetClip(int x, int y, int width, int height);
    void ClearClip();

    // Draws the items (sorted by key, or in the order given) into the current render target.
    void Draw(bool sorted);
    int ItemCount() const { return static_cast<int>(items_.size()); }

private:
    struct Item {
        SortKey key;
        SDL_Texture* texture;
        BlendMode blend;
        bool opaqueImage;
        std::uint8_t minAlpha, maxAlpha;
        int clip;
        std::uint32_t firstVertex, vertexCount;
        std::uint32_t firstIndex, indexCount;
        int cover = -1;  // into covers_, hiding what is drawn before this item
    };
    struct Clip {
        int x, y, width, height;
    };
    struct PixelBox {
        float left, top, right, bottom;
    };
    // Where an opaque, axis-aligned picture hides what is drawn before it: items wholly
    // behind such pictures are not drawn, as filling them could never be seen.
    // Rows top..bottom (0..1) of the picture over the corners; `partEdge` when its last column
    // may be part covered.
    void AddCover(const SpriteImage& image, const Vector2 corners[4], float top, float bottom,
                  bool partEdge, std::size_t item);
    std::vector<bool> HiddenItems() const;
    void Flush(SDL_Texture* texture, BlendMode blend, int clip);

    RenderDevice* device_ = nullptr;
    Affine2D worldToPixels_;
    WorldBox view_;
    float pixelsPerUnit_ = 1.f;
    int clip_ = -1;
    SpriteImage image_;
    std::vector<Item> items_;
    std::vector<Clip> clips_;
    std::vector<PixelBox> covers_;
    PixelBox viewPixels_{};
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint32_t> order_;
    std::vector<DrawVertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace rotavo::platform
