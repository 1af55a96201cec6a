/*
 * Gathers shapes as items, puts them in drawing order, skips those hidden behind opaque pictures
 * and sends the rest to SDL in as few batches as that order allows. Begin empties the list and
 * sets the view; BeginItem opens an item, and Vertex and Triangle add to the last one opened.
 * Positions are turned into pixels as they come in, so Draw only sorts, tests and copies. Covers
 * noted by Picture feed HiddenItems, which Draw calls once the order is settled.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <SDL.h>

#include "platform/render/PictureBand.h"
#include "platform/render/RenderDevice.h"

namespace rotavo::platform {

// Flush hands the vertices to SDL through a cast, with no conversion. If the layouts drifted
// apart, SDL would read wrong positions, colours or texture coordinates, so the build stops
// instead.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

Color32 Color32::From(Color c) {
    // Adding 0.5 rounds to the nearest value instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
    // The clamp keeps the result within a byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color32 Modulate(Color32 a, Color32 b) {
    auto times = [](std::uint8_t x, std::uint8_t y) {
        // Adding 127 rounds the division to the nearest value, and 255 acts as exactly 1: 200 *
        // 255 + 127 = 51127, and divided by 255 that is 200 again.
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    };
    return {times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

// Needs at least one point, since the first is read without a check.
WorldBox WorldBox::Around(const Vector2* points, int count) {
    WorldBox box{points[0], points[0]};
    for (int i = 1; i < count; ++i) {
        box.min = {std::min(box.min.x, points[i].x), std::min(box.min.y, points[i].y)};
        box.max = {std::max(box.max.x, points[i].x), std::max(box.max.y, points[i].y)};
    }
    return box;
}

WorldBox WorldBox::Grown(float margin) const {
    return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}};
}

// The device is kept as a pointer and used again in Draw, so it must live until then. Any clip
// from the previous use is dropped.
void DrawList::Begin(RenderDevice& device, const Affine2D& worldToPixels, WorldBox view,
                     float pixelsPerUnit) {
    device_ = &device;
    worldToPixels_ = worldToPixels;
    view_ = view;
    pixelsPerUnit_ = pixelsPerUnit;
    clip_ = -1;
    items_.clear();
    clips_.clear();
    covers_.clear();
    vertices_.clear();
    indices_.clear();
    Vector2 a = worldToPixels.Apply(view.min), b = worldToPixels.Apply(view.max);
    viewPixels_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Boxes that only touch the edge of the view count as visible.
bool DrawList::Visible(const WorldBox& box) const {
    return box.max.x >= view_.min.x && box.min.x <= view_.max.x && box.max.y >= view_.min.y &&
           box.min.y <= view_.max.y;
}

void DrawList::BeginItem(const SortKey& key, const SpriteImage& image, BlendMode blend) {
    image_ = image;
    // Flat items draw with no texture at all: far cheaper to fill than a sampled white one.
    bool opaqueImage = image ? image.opaque : true;
    // The item notes where its vertices and indices will start and takes the clip set at this
    // moment; a later SetClip does not change it. The 255 and 0 are the starting minimum and
    // maximum alpha, which the first vertex replaces.
    items_.push_back({key, image_.texture, blend, opaqueImage, 255, 0, clip_,
                      static_cast<std::uint32_t>(vertices_.size()), 0,
                      static_cast<std::uint32_t>(indices_.size()), 0});
}

// Needs an open item. The number returned counts from the item's own first vertex, and Draw shifts
// it when the item joins a batch.
int DrawList::Vertex(Vector2 world, Color32 color, Vector2 uv) {
    Vector2 p = worldToPixels_.Apply(world);
    Vector2 t = image_.Map({Mathf::Clamp01(uv.x), Mathf::Clamp01(uv.y)});
    vertices_.push_back({p.x, p.y, color, t.x, t.y});
    Item& item = items_.back();
    item.minAlpha = std::min(item.minAlpha, color.a);
    item.maxAlpha = std::max(item.maxAlpha, color.a);
    return static_cast<int>(item.vertexCount++);
}

// Takes numbers returned by Vertex for the same item; those of another item would point at the
// wrong vertices.
void DrawList::Triangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
    items_.back().indexCount += 3;
}

// The corners go around the outline, because both triangles share the diagonal from corner 0 to
// corner 2.
void DrawList::Quad(const Vector2 corners[4], const Vector2 uvs[4], Color32 color) {
    int first = Vertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i) Vertex(corners[i], color, uvs[i]);
    Triangle(first, first + 1, first + 2);
    Triangle(first, first + 2, first + 3);
}

// Corners run bottom-left, bottom-right, top-right, top-left. With bands, one item is added per
// band under the same key, and at most one cover stands for the whole picture.
void DrawList::Picture(const SortKey& key, const SpriteImage& image, const Vector2 corners[4],
                       Color32 tint) {
    static constexpr Vector2 UVS[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
    std::size_t first = items_.size();
    if (!image.bands) {
        BeginItem(key, image);
        Quad(corners, UVS, tint);
        // Only a picture without any transparency can hide what lies behind it, so both the image
        // and the tint must be opaque.
        if (image.opaque && tint.a == 255) AddCover(image, corners, 0.f, 1.f, false, first);
        return;
    }
    // Each band's top edge is the one above's bottom edge, computed once, so bands meet with
    // no gap between them.
    Vector2 topLeft = corners[3], topRight = corners[2];
    for (const PictureBand& band : *image.bands) {
        Vector2 bottomLeft = corners[0], bottomRight = corners[1];
        // The last band takes the picture's own corners, so rounding in Lerp cannot move the
        // bottom edge.
        if (band.bottom < 1.f) {
            bottomLeft = Vector2::Lerp(corners[3], corners[0], band.bottom);
            bottomRight = Vector2::Lerp(corners[2], corners[1], band.bottom);
        }
        Vector2 part[4] = {bottomLeft, bottomRight, topRight, topLeft};
        if (band.flat) {
            SpriteImage flat;
            flat.opaque = band.opaque;
            BeginItem(key, flat);
            // The tint is applied to both ends of the band, and the renderer blends the colours
            // between the top and bottom vertices.
            Color32 top = Modulate(band.topColor, tint), bottom = Modulate(band.bottomColor, tint);
            int corner = Vertex(part[0], bottom, {});
            Vertex(part[1], bottom, {});
            Vertex(part[2], top, {});
            Vertex(part[3], top, {});
            Triangle(corner, corner + 1, corner + 2);
            Triangle(corner, corner + 2, corner + 3);
        } else {
            SpriteImage rows = image;
            rows.bands = nullptr;
            rows.opaque = band.opaque;
            // Band edges are fractions of the image, not of the texture. An image from v 0.5 to
            // 0.75 with a band from 0.2 to 0.6 samples v 0.55 to 0.65.
            float height = image.uvMax.y - image.uvMin.y;
            rows.uvMin.y = image.uvMin.y + band.top * height;
            rows.uvMax.y = image.uvMin.y + band.bottom * height;
            BeginItem(key, rows);
            Quad(part, UVS, tint);
        }
        topLeft = bottomLeft;
        topRight = bottomRight;
    }
    if (tint.a < 255) return;
    // The tallest run of solid bands hides what is behind it.
    float bestTop = 0.f, bestBottom = 0.f, runTop = 0.f;
    bool inRun = false, runPartEdge = false, bestPartEdge = false;
    // Relies on bands listed from top to bottom without gaps. If 0 to 0.2 is not solid but 0.2 to
    // 0.5 and 0.5 to 0.9 are, the run is 0.2 to 0.9. One solid band that is not opaque marks the
    // whole run as having a part-covered edge.
    for (const PictureBand& band : *image.bands) {
        if (!band.solid) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            runTop = band.top;
            runPartEdge = false;
        }
        inRun = true;
        runPartEdge = runPartEdge || !band.opaque;
        if (band.bottom - runTop > bestBottom - bestTop) {
            bestTop = runTop;
            bestBottom = band.bottom;
            bestPartEdge = runPartEdge;
        }
    }
    // The cover belongs to the first band's item. HiddenItems walks backwards and reaches that
    // item after the other bands, so no band is tested against its own picture's cover.
    if (bestBottom > bestTop) AddCover(image, corners, bestTop, bestBottom, bestPartEdge, first);
}

void DrawList::AddCover(const SpriteImage& image, const Vector2 corners[4], float top, float bottom,
                        bool partEdge, std::size_t item) {
    // A clip could cut the picture smaller than its cover, so clipped items give none. The index
    // is out of range when an empty band list added no item.
    if (clip_ >= 0 || item >= items_.size() || !image.texture) return;
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = worldToPixels_.Apply(corners[i]);
    // Only upright rectangles: their cover is a box (mirrored ones too).
    constexpr float SKEW = 0.01f;
    auto same = [](float a, float b) { return std::abs(a - b) <= SKEW; };
    if (!same(p[0].y, p[1].y) || !same(p[2].y, p[3].y) || !same(p[0].x, p[3].x) ||
        !same(p[1].x, p[2].x))
        return;
    // A pixel is drawn when its centre is inside; filtering mixes in the texel beyond a seam
    // with rows that do not cover, and a part-covered last column.
    int textureWidth = 0, textureHeight = 0;
    if (SDL_QueryTexture(image.texture, nullptr, nullptr, &textureWidth, &textureHeight) != 0)
        return;
    // Size of one texel in pixels: 200 pixels across 100 texels gives 2. The lower limit of 1
    // avoids dividing by zero for an empty texture region.
    float texelX =
        std::abs(p[1].x - p[0].x) /
        std::max((image.uvMax.x - image.uvMin.x) * static_cast<float>(textureWidth), 1.f);
    float texelY =
        std::abs(p[0].y - p[3].y) /
        std::max((image.uvMax.y - image.uvMin.y) * static_cast<float>(textureHeight), 1.f);
    constexpr float HALF_PIXEL = 0.5f;
    // Moves an edge towards the opposite one whichever way the axis runs, so mirrored pictures
    // shrink too and do not grow.
    auto inward = [](float from, float to, float by) { return from < to ? from + by : from - by; };
    // For columns from 10 to 210 the cover runs from 10.5 to 209.5, or to 207.5 with a
    // part-covered edge and texels 2 pixels wide.
    float firstColumn = inward(p[0].x, p[1].x, HALF_PIXEL);
    float lastColumn = inward(p[1].x, p[0].x, HALF_PIXEL + (partEdge ? texelX : 0.f));
    float topEdge = Mathf::Lerp(p[3].y, p[0].y, top),
          bottomEdge = Mathf::Lerp(p[3].y, p[0].y, bottom);
    // The extra texel is taken only at a seam inside the picture; its own top and bottom edges
    // lose just the half pixel.
    float runTop = inward(topEdge, bottomEdge, HALF_PIXEL + (top > 0.f ? texelY : 0.f));
    float runBottom = inward(bottomEdge, topEdge, HALF_PIXEL + (bottom < 1.f ? texelY : 0.f));
    PixelBox box{std::min(firstColumn, lastColumn), std::min(runTop, runBottom),
                 std::max(firstColumn, lastColumn), std::max(runTop, runBottom)};
    if (box.right <= box.left || box.bottom <= box.top) return;
    items_[item].cover = static_cast<int>(covers_.size());
    covers_.push_back(box);
}

// Goes through order_ from the last drawn item to the first, so the active covers are those
// painted later. It must therefore run after Draw has settled the order.
std::vector<bool> DrawList::HiddenItems() const {
    std::vector<bool> hidden(items_.size(), false);
    if (covers_.empty()) return hidden;
    std::vector<PixelBox> active;  // covers of the items drawn after the one at hand
    std::vector<std::pair<float, float>> spans;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Item& item = items_[*it];
        if (item.clip < 0 && item.vertexCount > 0 && !active.empty()) {
            // Starts inside out, so the first vertex sets the edges. An item beyond the view ends
            // up with no width or height and counts as hidden.
            PixelBox box{viewPixels_.right, viewPixels_.bottom, viewPixels_.left, viewPixels_.top};
            for (std::uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
                box.left = std::min(box.left, vertices_[v].x);
                box.right = std::max(box.right, vertices_[v].x);
                box.top = std::min(box.top, vertices_[v].y);
                box.bottom = std::max(box.bottom, vertices_[v].y);
            }
            box = {std::max(box.left, viewPixels_.left), std::max(box.top, viewPixels_.top),
                   std::min(box.right, viewPixels_.right),
                   std::min(box.bottom, viewPixels_.bottom)};
            // Covered when the covers spanning its height reach across its width together.
            spans.clear();
            for (const PixelBox& cover : active)
                if (cover.top <= box.top && cover.bottom >= box.bottom)
                    spans.emplace_back(cover.left, cover.right);
            std::sort(spans.begin(), spans.end());
            // Sweeps from left to right over the sorted spans. For a box from 0 to 100, covers 0
            // to 60 and 50 to 120 carry the reach to 60, then 120, and hide it. With 0 to 40 and
            // 50 to 120 it stops at 40 and the item is drawn.
            float reach = box.left;
            for (const auto& [left, right] : spans)
                if (left <= reach) reach = std::max(reach, right);
            hidden[*it] = box.right <= box.left || box.bottom <= box.top || reach >= box.right;
        }
        // Added after the test, so an item never hides itself.
        if (item.cover >= 0) active.push_back(covers_[static_cast<size_t>(item.cover)]);
    }
    return hidden;
}

void DrawList::SetClip(int x, int y, int width, int height) {
    // Negative sizes become 0. Items refer to the clip by its index, so two calls with the same
    // rectangle still count as different clips when batches are formed.
    clips_.push_back({x, y, std::max(width, 0), std::max(height, 0)});
    clip_ = static_cast<int>(clips_.size()) - 1;
}

void DrawList::ClearClip() {
    clip_ = -1;
}

void DrawList::Draw(bool sorted) {
    order_.resize(items_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (sorted) {
        // Greater depth goes first and so ends up behind. The final comparison by index gives
        // equal keys a fixed order, which std::sort alone does not promise; the bands of one
        // picture depend on it.
        std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
            const SortKey& x = items_[a].key;
            const SortKey& y = items_[b].key;
            if (x.layer != y.layer) return x.layer < y.layer;
            if (x.order != y.order) return x.order < y.order;
            if (x.depth != y.depth) return x.depth > y.depth;
            if (x.sequence != y.sequence) return x.sequence < y.sequence;
            return a < b;
        });
    }
    std::vector<bool> hidden = HiddenItems();
    batchVertices_.clear();
    batchIndices_.clear();
    SDL_Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    int clip = -1;
    for (std::uint32_t index : order_) {
        const Item& item = items_[index];
        if (item.indexCount == 0 || item.maxAlpha == 0 || hidden[index]) continue;
        // When neither the image nor a vertex has transparency, blending gives the same pixels as
        // a plain copy, so the item is drawn without it. Additive items keep their mode.
        BlendMode itemBlend =
            item.blend == BlendMode::Alpha && item.opaqueImage && item.minAlpha == 255
                ? BlendMode::Opaque
                : item.blend;
        // Only neighbours in the drawing order can share a batch. Merging across a different item
        // would change what is painted over what.
        if (!batchIndices_.empty() &&
            (item.texture != texture || itemBlend != blend || item.clip != clip))
            Flush(texture, blend, clip);
        texture = item.texture;
        blend = itemBlend;
        clip = item.clip;
        // Item indices start from 0, so they are shifted by the vertices already in the batch:
        // with 8 there, index 2 becomes 10.
        int base = static_cast<int>(batchVertices_.size());
        batchVertices_.insert(batchVertices_.end(), vertices_.begin() + item.firstVertex,
                              vertices_.begin() + item.firstVertex + item.vertexCount);
        for (std::uint32_t i = 0; i < item.indexCount; ++i)
            batchIndices_.push_back(base + indices_[item.firstIndex + i]);
    }
    if (!batchIndices_.empty()) Flush(texture, blend, clip);
    // Removes the last batch's clip, which would otherwise also cut whatever is drawn next with
    // this renderer.
    SDL_RenderSetClipRect(device_->Renderer(), nullptr);
}

// Draws the gathered batch and empties it. Draw relies on that, since it goes on to fill the same
// buffers.
void DrawList::Flush(SDL_Texture* texture, BlendMode blend, int clip) {
    SDL_Renderer* renderer = device_->Renderer();
    if (clip >= 0) {
        const Clip& c = clips_[static_cast<size_t>(clip)];
        SDL_Rect rect{c.x, c.y, c.width, c.height};
        SDL_RenderSetClipRect(renderer, &rect);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (blend == BlendMode::Additive) mode = SDL_BLENDMODE_ADD;
    if (blend == BlendMode::Opaque) mode = SDL_BLENDMODE_NONE;
    // SDL_RenderGeometry takes the blend mode from the texture if there is one, otherwise from the
    // renderer's draw mode, so the mode has to be set in the matching place.
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, texture,
                       reinterpret_cast<const SDL_Vertex*>(batchVertices_.data()),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
}

}  // namespace rotavo::platform
