#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Overlay.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rotavo::platform::ui {

void Graphic::Reflect(Fields& fields) {
    fields.Field("color", color);
    fields.Field("raycastTarget", raycastTarget);
}

namespace {

// Plain colour is a white texture tinted, so it turns about the same pivot as pictures do.
const std::shared_ptr<const Texture>& WhitePixel() {
    static const std::shared_ptr<const Texture> white = [] {
        platform::Image pixel(1, 1, 4);
        pixel.SetPixel(0, 0, Color::White());
        return Texture::FromImage(pixel);
    }();
    return white;
}

}  // namespace

void Graphic::Awake() {
    rect_ = &RectTransform::Of(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    if (!rect_) rect_ = &RectTransform::Of(gameObject());
    return *rect_;
}

Color Graphic::DrawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return raycastTarget && IsActiveAndEnabled() &&
           rectTransform().ContainsScreenPoint(screenPoint);
}

float Graphic::PixelScale() const {
    Canvas* canvas = rectTransform().RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.f;
}

void Graphic::DrawQuad(const std::shared_ptr<const Texture>& texture,
                       const std::shared_ptr<const Sprite>& sprite, Rect local, Vector2 uvMin,
                       Vector2 uvMax, bool snapToPixels) const {
    Color drawn = DrawnColor();
    if (drawn.a <= 0.f || local.width <= 0.f || local.height <= 0.f) return;
    // The overlay takes a rectangle turned about a pivot: split the element's placement into
    // where its origin lands, the length of its axes and their turn.
    Affine2D toScreen = rectTransform().LocalToScreen();
    Vector2 origin = toScreen.Apply({0.f, 0.f});
    Vector2 xAxis = toScreen.ApplyVector({1.f, 0.f});
    Vector2 yAxis = toScreen.ApplyVector({0.f, 1.f});
    float scaleX = xAxis.Length(), scaleY = yAxis.Length();
    if (scaleX <= 0.f || scaleY <= 0.f) return;
    if (toScreen.Determinant() < 0.f) std::swap(uvMin.x, uvMax.x);  // mirrored
    float rotation = std::atan2(xAxis.y, xAxis.x) * RAD2DEG;

    ScreenRect rect{origin.x + local.x * scaleX, origin.y + local.y * scaleY, local.width * scaleX,
                    local.height * scaleY};
    if (snapToPixels && rotation == 0.f) {
        // Text rasterized at the screen's size stays sharp only on whole pixels.
        rect.x = std::round(rect.x);
        rect.y = std::round(rect.y);
    }
    OverlayStyle style;
    style.color = drawn;
    style.rotation = rotation;
    style.pivot = {(origin.x - rect.x) / rect.width, (origin.y - rect.y) / rect.height};
    style.uvMin = uvMin;
    style.uvMax = uvMax;
    if (sprite && !texture)
        Overlay::DrawSprite(sprite, rect, style);
    else
        Overlay::DrawTexture(texture ? texture : WhitePixel(), rect, style);
}

}  // namespace rotavo::platform::ui
