/*
 * Draws the texture in the pieces OffsetPieces cuts, so a shifted texture wraps at its edge.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/ImageOffset.h"
#include "platform/ui/RectTransform.h"

namespace rotavo::platform::ui {

void RawImage::Reflect(Fields& fields) {
    Graphic::Reflect(fields);
    fields.Field("textureOffset", textureOffset);
}

void RawImage::Draw() {
    // Without this, DrawQuad would fill the rectangle with plain colour.
    if (!texture_) return;
    Rect area = rectTransform().LocalRect();
    for (const ImagePiece& piece : OffsetPieces(area, {0.f, 0.f}, {1.f, 1.f}, textureOffset))
        DrawQuad(texture_, nullptr, piece.area, piece.uvMin, piece.uvMax);
}

}  // namespace rotavo::platform::ui
