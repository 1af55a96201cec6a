/*
 * Draws a frame as a series of passes: cameras with their own textures, cameras of the picture,
 * the overlay, then wipes. RenderFrame sets the order of the passes, and RenderCamera fills one
 * camera's pass by having the visible renderers submit to a draw list. The cameras, the overlay
 * and the wipes share that one list, so RenderCamera draws it out before it returns.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include <SDL.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OverlayQueue.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenWipe.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Texture.h"

namespace rotavo::platform {

void SceneRenderer::RenderFrame(RenderDevice& device, OverlayQueue& overlay) {
    SortingLayers::Names();  // picks up the names of a new content folder
    device.UploadFinishedSprites();
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Texture cameras go first, so a picture camera that shows one of those textures gets this
    // frame's content.
    for (Camera* camera : cameras)
        if (camera->TargetTexture()) RenderCamera(device, *camera);
    device.SetTarget(nullptr);
    // The picture starts black, unless the first camera clears it all anyway.
    auto first =
        std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->TargetTexture(); });
    // With no picture camera, or a first one that does not clear, nothing else here would remove
    // what the picture held before.
    if (first == cameras.end() || (*first)->clearFlags != CameraClearFlags::SolidColor ||
        (*first)->backgroundColor.a < 1.f)
        device.Clear(0, 0, 0, 255);
    for (Camera* camera : cameras)
        if (!camera->TargetTexture()) RenderCamera(device, *camera);
    device.SetTarget(nullptr);
    overlay.Draw(device, list_, device.PictureWidth(), device.PictureHeight());
    // Wipes cover the UI too: a scene change happens under them.
    if (!ScreenWipe::EnabledWipes().empty()) {
        // The queue is a member that outlives the frame, so the previous frame's rectangles must
        // go before new ones are added.
        wipes_.Clear();
        for (const ScreenWipe* wipe : ScreenWipe::EnabledWipes())
            wipe->Submit(wipes_, static_cast<float>(device.PictureWidth()),
                         static_cast<float>(device.PictureHeight()));
        wipes_.Draw(device, list_, device.PictureWidth(), device.PictureHeight());
    }
}

void SceneRenderer::RenderCamera(RenderDevice& device, const Camera& camera) {
    SDL_Texture* target = nullptr;
    if (camera.TargetTexture()) {
        target = camera.TargetTexture()->Bind(device);
        // Going on with a null target would draw this camera into the picture instead of its
        // texture.
        if (!target) return;
    }
    device.SetTarget(target);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        Color32 c = Color32::From(camera.backgroundColor);
        device.Clear(c.r, c.g, c.b, c.a);
    }
    WorldBox view;
    camera.ViewBounds(view.min, view.max);
    // orthographicSize is half the view's height in world units: 720 pixels at size 5 give 72
    // pixels per unit. The lower limit keeps a size of zero from dividing by zero.
    float pixelsPerUnit =
        static_cast<float>(camera.PixelHeight()) / (2.f * std::max(camera.orthographicSize, 1e-4f));
    auto submit = [&] {
        list_.Begin(device, camera.WorldToPixels(), view, pixelsPerUnit);
        for (const Renderer* r : Renderer::All())
            if (r->IsActiveAndEnabled() && camera.SeesLayer(r->gameObject().Layer()))
                r->Submit(list_);
    };
    submit();
    // Pictures seen for the first time are made together, then the pass is submitted again.
    if (device.FinishAwaitedSprites()) submit();
    list_.Draw(true);
}

}  // namespace rotavo::platform
