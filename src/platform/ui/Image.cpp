#include "platform/ui/Image.h"

#include "platform/ui/ImageOffset.h"
#include "platform/ui/RectTransform.h"

namespace rotavo::platform::ui {

void Image::Reflect(Fields& fields) {
    Graphic::Reflect(fields);
    fields.Field("sprite", sprite);
    fields.Field("fillAmount", fillAmount, Range::RATIO);
    fields.Field("textureOffset", textureOffset);
}

void Image::Draw() {
    float fill = Mathf::Clamp01(fillAmount);
    const auto& picture = sprite.Get();
    // A named sprite that cannot be loaded draws nothing rather than a stray rectangle.
    if (fill <= 0.f || (sprite.IsSet() && !picture)) return;
    Rect area = rectTransform().LocalRect();
    area.width *= fill;
    for (const ImagePiece& piece : OffsetPieces(area, {0.f, 0.f}, {fill, 1.f}, textureOffset))
        DrawQuad(nullptr, picture, piece.area, piece.uvMin, piece.uvMax);
}

}  // namespace rotavo::platform::ui
