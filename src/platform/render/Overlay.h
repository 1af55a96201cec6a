#pragma once

#include <memory>

#include "platform/engine/Math.h"

namespace rotavo::platform {

class Sprite;
class Texture;

// A rectangle of the screen in pixels, from its bottom-left corner (screen points: y up).
struct ScreenRect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
};

struct OverlayStyle {
    Color color = Color::White();  // multiplies the picture; its alpha fades it
    float rotation = 0.f;          // degrees counter-clockwise about the pivot
    Vector2 pivot{0.5f, 0.5f};     // 0..1 of the rectangle, from its bottom-left
    // The part of the texture to show, 0..1 from its top-left corner (atlas cells, slices).
    Vector2 uvMin{0.f, 0.f};
    Vector2 uvMax{1.f, 1.f};
};

// Screen-space drawing for the UI: drawn over every camera's picture, in the order of the calls,
// clipped by the clip rectangles pushed at the time of each call. What is submitted during a
// frame (before the render module's Render) is drawn at that frame's end and then forgotten, so
// the UI submits its widgets every frame. Without a render module the calls do nothing.
//
// Text: SDL_ttf renders into an SDL surface in engine code (platform/ui); Texture::FromSurface
// turns it into a texture, and game code only ever holds the Texture.
class Overlay {
public:
    static void DrawTexture(const std::shared_ptr<const Texture>& texture, ScreenRect rect,
                            const OverlayStyle& style = {});
    // Vector sprites are rasterized for the rectangle's size.
    static void DrawSprite(const std::shared_ptr<const Sprite>& sprite, ScreenRect rect,
                           const OverlayStyle& style = {});
    static void FillRect(ScreenRect rect, Color color, float rotation = 0.f);
    // Later calls are clipped to this rectangle too (nested clips intersect) until the matching
    // PopClip. Clip rectangles are not rotated.
    static void PushClip(ScreenRect rect);
    static void PopClip();
};

}  // namespace rotavo::platform
