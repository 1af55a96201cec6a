/*
 * Turns a sprite into textured quads in a draw list. Submit takes the size from DrawnSize, lays
 * four corners about the pivot, carries them to world space and stops early when they are out of
 * view. It then asks the device for a texture at a scale measured in screen pixels and draws it
 * tinted, with a silhouette on top while the flash amount is above zero.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderDevice.h"

namespace rotavo::platform {

void SpriteRenderer::Reflect(Fields& fields) {
    Renderer::Reflect(fields);
    fields.Field("sprite", sprite);
    fields.Field("color", color);
    fields.Field("flipX", flipX);
    fields.Field("flipY", flipY);
    fields.Field("pivot", pivot);
    fields.Field("size", size, Range::DISTANCE);
    fields.Field("pixelsPerUnit", pixelsPerUnit, Range::POSITIVE);
}

Vector2 SpriteRenderer::DrawnSize() const {
    // Both sides must be positive for `size` to count: (2, 0) falls back to the picture, where 200
    // by 100 pixels at 100 per unit give 2 by 1.
    if (size.x > 0.f && size.y > 0.f) return size;
    const auto& picture = sprite.Get();
    if (!picture || pixelsPerUnit <= 0.f) return {};
    return {picture->PixelWidth() / pixelsPerUnit, picture->PixelHeight() / pixelsPerUnit};
}

void SpriteRenderer::Submit(DrawList& list) const {
    const auto& picture = sprite.Get();
    if (!picture) return;
    Vector2 extent = DrawnSize();
    if (extent.x <= 0.f || extent.y <= 0.f) return;

    float left = -pivot.x * extent.x, bottom = -pivot.y * extent.y;
    float right = left + extent.x, top = bottom + extent.y;
    // Flipping mirrors the corners about the pivot; the texture follows its corners.
    if (flipX) {
        // With pivot 0.25 and width 4, left and right go from -1 and 3 to 1 and -3.
        left = -left;
        right = -right;
    }
    if (flipY) {
        bottom = -bottom;
        top = -top;
    }
    const Affine2D& toWorld = transform().LocalToWorld();
    Vector2 corners[4] = {toWorld.Apply({left, bottom}), toWorld.Apply({right, bottom}),
                          toWorld.Apply({right, top}), toWorld.Apply({left, top})};
    if (!list.Visible(WorldBox::Around(corners, 4))) return;

    // Raster size: the picture's on-screen pixels against its own.
    float onScreenWidth = toWorld.ApplyVector({extent.x, 0.f}).Length() * list.PixelsPerUnit();
    float onScreenHeight = toWorld.ApplyVector({0.f, extent.y}).Length() * list.PixelsPerUnit();
    // The larger ratio wins, so neither axis is short of pixels: a 200 by 100 picture covering 100
    // by 200 on screen gives max(0.5, 2) = 2.
    float scale = std::max(onScreenWidth / static_cast<float>(picture->PixelWidth()),
                           onScreenHeight / static_cast<float>(picture->PixelHeight()));

    Color tinted = Modulate(color, MaterialTint());
    SortKey key = Key();
    SpriteImage image = list.Device().SpriteTexture(*picture, scale, false);
    if (!image) return;
    list.Picture(key, image, corners, Color32::From(tinted));

    float flash = Mathf::Clamp01(SharedMaterial().GetFloat(Material::FLASH_AMOUNT, 0.f));
    if (flash <= 0.f) return;
    // The white silhouette over the picture, as opaque as the flash: a blend towards white.
    SpriteImage silhouette = list.Device().SpriteTexture(*picture, scale, true);
    if (!silhouette) return;
    // Multiplied by the tint's alpha so a faded sprite flashes faintly: 0.5 at flash 0.4 gives
    // 0.2.
    list.Picture(key, silhouette, corners, Color32::From({1.f, 1.f, 1.f, tinted.a * flash}));
}

}  // namespace rotavo::platform
