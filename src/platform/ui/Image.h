#pragma once

#include "platform/render/SpriteRef.h"
#include "platform/ui/Graphic.h"

namespace rotavo::platform::ui {

// A sprite stretched over its element's rectangle, or a plain rectangle of its colour when it
// has none. `fillAmount` shows only that fraction of the width, from the left (bars, timers).
// `textureOffset` shifts the picture, which repeats, by that share of its size (scrolling skies).
class Image : public Graphic {
public:
    SpriteRef sprite;
    float fillAmount = 1.f;
    Vector2 textureOffset;

    void Reflect(Fields& fields) override;
    void Draw() override;
};

}  // namespace rotavo::platform::ui
