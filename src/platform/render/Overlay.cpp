/*
 * Passes the static overlay calls on to the queue kept by the current render module, which is
 * looked up afresh on each call, so nothing is drawn or stored here.
 */
#include "platform/render/Overlay.h"

#include "platform/render/OverlayQueue.h"
#include "platform/render/RenderModule.h"

namespace rotavo::platform {

namespace {

OverlayQueue* Queue() {
    RenderModule* module = RenderModule::Current();
    return module ? &module->OverlayCommands() : nullptr;
}

}  // namespace

void Overlay::DrawTexture(const std::shared_ptr<const Texture>& texture, ScreenRect rect,
                          const OverlayStyle& style) {
    // A null texture has to stop here: the queue reads a command with neither texture nor sprite
    // as a plain fill, which would paint a solid rectangle.
    if (OverlayQueue* queue = Queue(); queue && texture) queue->Add(texture, nullptr, rect, style);
}

void Overlay::DrawSprite(const std::shared_ptr<const Sprite>& sprite, ScreenRect rect,
                         const OverlayStyle& style) {
    if (OverlayQueue* queue = Queue(); queue && sprite) queue->Add(nullptr, sprite, rect, style);
}

void Overlay::FillRect(ScreenRect rect, Color color, float rotation) {
    OverlayStyle style;
    style.color = color;
    style.rotation = rotation;
    // Two null pictures mark the command as a plain fill.
    if (OverlayQueue* queue = Queue()) queue->Add(nullptr, nullptr, rect, style);
}

void Overlay::PushClip(ScreenRect rect) {
    if (OverlayQueue* queue = Queue()) queue->PushClip(rect);
}

void Overlay::PopClip() {
    if (OverlayQueue* queue = Queue()) queue->PopClip();
}

}  // namespace rotavo::platform
