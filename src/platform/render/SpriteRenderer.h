#pragma once

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

namespace rotavo::platform {

// Draws a sprite on its object: placed, turned, scaled and mirrored by the transform, around the
// pivot (0..1 of the sprite, from its bottom-left). Its size in world units is `size`, or the
// sprite's own pixels divided by pixelsPerUnit. The material's "_TintColor" multiplies the
// colour and "_FlashAmount" blends the picture towards white.
class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size;  // (0, 0): from the sprite and pixelsPerUnit
    float pixelsPerUnit = 100.f;

    void Reflect(Fields& fields) override;

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite.Get(); }
    void SetSprite(std::shared_ptr<const Sprite> newSprite) {
        sprite = SpriteRef(std::move(newSprite));
    }
    void SetSprite(std::string name) { sprite.SetName(std::move(name)); }
    void SetAlpha(float alpha) { color.a = alpha; }
    // World size before the transform: `size`, or the sprite's; (0, 0) without a sprite.
    Vector2 DrawnSize() const;

    void Submit(DrawList& list) const override;
};

}  // namespace rotavo::platform
