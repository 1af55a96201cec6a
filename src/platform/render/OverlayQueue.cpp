/*
 * Records overlay calls as commands and later replays them, in call order, into a draw list. Each
 * command stores the index of the clip in force when it was added, so a later pop does not affect
 * it. Drawing leaves the commands in place; Clear empties commands, clips and stack together,
 * because the indices only fit the clips they were made with.
 */
#include "platform/render/OverlayQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace rotavo::platform {

namespace {

// Rectangles that do not meet get a size of zero, not a negative one: x 0..10 against 20..30 gives
// left 20, right 10, width 0.
ScreenRect Intersect(ScreenRect a, ScreenRect b) {
    float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0.f), std::max(top - bottom, 0.f)};
}

}  // namespace

void OverlayQueue::Add(std::shared_ptr<const Texture> texture, std::shared_ptr<const Sprite> sprite,
                       ScreenRect rect, const OverlayStyle& style) {
    int clip = clipStack_.empty() ? -1 : clipStack_.back();
    commands_.push_back({std::move(texture), std::move(sprite), rect, style, clip});
}

void OverlayQueue::PushClip(ScreenRect rect) {
    ScreenRect clip =
        clipStack_.empty() ? rect : Intersect(clips_[static_cast<size_t>(clipStack_.back())], rect);
    // Clips are appended here and stay after PopClip, because commands already added refer to them
    // by index.
    clips_.push_back(clip);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void OverlayQueue::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void OverlayQueue::Clear() {
    commands_.clear();
    clips_.clear();
    clipStack_.clear();
}

void OverlayQueue::Draw(RenderDevice& device, DrawList& list, int width, int height) {
    Submit(device, list, width, height);
    // Pictures seen for the first time are made together, then the list is filled again.
    if (device.FinishAwaitedSprites()) Submit(device, list, width, height);
    list.Draw(false);
}

void OverlayQueue::Submit(RenderDevice& device, DrawList& list, int width, int height) const {
    float h = static_cast<float>(height);
    // Screen points to the picture's pixels: y runs down there.
    Affine2D toPixels{1.f, 0.f, 0.f, -1.f, 0.f, h};
    list.Begin(device, toPixels, {{0.f, 0.f}, {static_cast<float>(width), h}}, 1.f);
    for (const Command& command : commands_) {
        const ScreenRect& r = command.rect;
        const OverlayStyle& style = command.style;
        if (command.clip >= 0) {
            const ScreenRect& c = clips_[static_cast<size_t>(command.clip)];
            int x = static_cast<int>(std::floor(c.x));
            // Flipping y makes the clip's top edge the smaller value. Rounding outwards keeps
            // partly covered pixels: with h 100, a clip at y 10.5 of height 20 spans 69.5..89.5
            // and becomes top 69, height 21.
            int top = static_cast<int>(std::floor(h - (c.y + c.height)));
            list.SetClip(x, top, static_cast<int>(std::ceil(c.x + c.width)) - x,
                         static_cast<int>(std::ceil(h - c.y)) - top);
        } else {
            list.ClearClip();
        }
        Vector2 pivot{r.x + style.pivot.x * r.width, r.y + style.pivot.y * r.height};
        Affine2D place = Affine2D::TRS(pivot, style.rotation, {1.f, 1.f});
        // Corners are measured from the pivot so that the rotation turns about it: width 100 with
        // pivot.x 0.5 runs from -50 to 50.
        float left = -style.pivot.x * r.width, bottom = -style.pivot.y * r.height;
        Vector2 corners[4] = {place.Apply({left, bottom}), place.Apply({left + r.width, bottom}),
                              place.Apply({left + r.width, bottom + r.height}),
                              place.Apply({left, bottom + r.height})};
        const Vector2 uvs[4] = {{style.uvMin.x, style.uvMax.y},
                                {style.uvMax.x, style.uvMax.y},
                                {style.uvMax.x, style.uvMin.y},
                                {style.uvMin.x, style.uvMin.y}};
        SpriteImage image;  // none: a plain fill
        if (command.texture) {
            image.texture = command.texture->Bind(device);
            if (!image) continue;
        } else if (command.sprite) {
            // The larger ratio wins, so the picture is fine enough along both axes: a 50 by 50
            // sprite in a 100 by 200 rectangle asks for scale 4.
            float scale =
                std::max(std::fabs(r.width) / static_cast<float>(command.sprite->PixelWidth()),
                         std::fabs(r.height) / static_cast<float>(command.sprite->PixelHeight()));
            image = device.SpriteTexture(*command.sprite, scale, false);
            // A sprite without an image is skipped in this pass; Draw submits again if awaited
            // pictures were finished.
            if (!image) continue;
        }
        list.BeginItem({}, image);
        list.Quad(corners, uvs, Color32::From(style.color));
    }
}

}  // namespace rotavo::platform
