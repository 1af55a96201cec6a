#pragma once

#include <memory>
#include <vector>

#include "platform/render/Overlay.h"

namespace rotavo::platform {

class DrawList;
class RenderDevice;

// The overlay's calls of one frame, kept by the render module until it draws them.
class OverlayQueue {
public:
    void Add(std::shared_ptr<const Texture> texture, std::shared_ptr<const Sprite> sprite,
             ScreenRect rect, const OverlayStyle& style);
    void PushClip(ScreenRect rect);
    void PopClip();
    // Draws everything into the current target (the picture, `height` pixels high); the calls are
    // kept until cleared, so the same frame can be drawn again.
    void Draw(RenderDevice& device, DrawList& list, int width, int height);
    void Clear();

private:
    void Submit(RenderDevice& device, DrawList& list, int width, int height) const;
    struct Command {
        std::shared_ptr<const Texture> texture;
        std::shared_ptr<const Sprite> sprite;
        ScreenRect rect;
        OverlayStyle style;
        int clip;  // index into clips_, -1 for none
    };
    std::vector<Command> commands_;
    std::vector<ScreenRect> clips_;  // every clip in force at some call, already intersected
    std::vector<int> clipStack_;
};

}  // namespace rotavo::platform
