#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace rotavo::platform::ui {

// A texture made by code (a screenshot read back from a PNG, a render target) stretched over
// its element's rectangle. Without a texture it draws nothing. `textureOffset` shifts the
// texture, which repeats, by that share of its size.
class RawImage : public Graphic {
public:
    Vector2 textureOffset;

    void Reflect(Fields& fields) override;
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

    void Draw() override;

private:
    std::shared_ptr<const Texture> texture_;
};

}  // namespace rotavo::platform::ui
