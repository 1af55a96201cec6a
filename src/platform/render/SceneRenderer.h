#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/OverlayQueue.h"

namespace rotavo::platform {

class Camera;
class RenderDevice;

// Draws the world as the cameras see it, and the overlay, reusing its buffers every frame.
class SceneRenderer {
public:
    // The whole frame into the device's picture: cameras with target textures first, then the
    // picture's cameras by depth, then the overlay, then the enabled screen wipes.
    void RenderFrame(RenderDevice& device, OverlayQueue& overlay);
    // One camera, into its target texture or the picture.
    void RenderCamera(RenderDevice& device, const Camera& camera);

private:
    DrawList list_;
    OverlayQueue wipes_;
};

}  // namespace rotavo::platform
