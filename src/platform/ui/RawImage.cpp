#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace rotavo::platform::ui {

void RawImage::Draw() {
    if (texture_) DrawQuad(texture_, nullptr, rectTransform().LocalRect(), {0.f, 0.f}, {1.f, 1.f});
}

}  // namespace rotavo::platform::ui
