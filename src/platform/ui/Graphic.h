#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace rotavo::platform {
class Sprite;
class Texture;
}  // namespace rotavo::platform

namespace rotavo::platform::ui {

class Canvas;
class RectTransform;

// Something a canvas draws in its element's rectangle: the base of texts and images. Graphics
// with `raycastTarget` take pointer hits (and so block what lies behind them).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    void Reflect(Fields& fields) override;
    void Awake() override;

    RectTransform& rectTransform() const;
    // Multiplies the colour when drawn; set by the widget that owns the graphic (a button's
    // state, a toggle's check mark), never by content.
    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }
    // The colour it is drawn in: its colour times its tint.
    Color DrawnColor() const;

    // Takes a pointer hit at this screen point.
    bool Raycast(Vector2 screenPoint) const;

    // Submits the graphic to the overlay (the canvas calls this every frame).
    virtual void Draw() = 0;

protected:
    // Screen pixels per canvas unit of the canvas the graphic is on (1 outside any).
    float PixelScale() const;
    // Draws a texture, a sprite or (with neither) a plain colour over part of the element's
    // local rectangle; `uvMin`/`uvMax` select the part of the picture, from its top-left.
    void DrawQuad(const std::shared_ptr<const Texture>& texture,
                  const std::shared_ptr<const Sprite>& sprite, Rect local, Vector2 uvMin,
                  Vector2 uvMax, bool snapToPixels = false) const;

private:
    mutable Ref<RectTransform> rect_;
    Color tint_ = Color::White();
};

}  // namespace rotavo::platform::ui
