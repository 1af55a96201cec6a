/*
 * Runs the window's side of each frame: BeginFrame drains SDL's events, Render draws the scene and
 * the queued overlay through the device and presents them. Two overlay queues alternate, one
 * collecting calls for the coming frame and one holding those last drawn, so a capture can repeat
 * that frame. The device does the SDL work, while this class adds event handling, listeners and
 * the stored full screen choice.
 */
#include "platform/render/RenderModule.h"

#include <utility>

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Logger.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/OverlayQueue.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SceneRenderer.h"

namespace rotavo::platform {

namespace {

RenderModule* current = nullptr;

// Repeats are ignored, or holding the key down would flip the mode back and forth.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    if (key.keysym.sym == SDLK_F11) return true;
    bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

RenderModule::RenderModule(RenderOptions options)
    : options_(options),
      scene_(std::make_unique<SceneRenderer>()),
      overlay_(std::make_unique<OverlayQueue>()),
      drawnOverlay_(std::make_unique<OverlayQueue>()) {
    DeviceOptions device;
    device.headless = options.headless;
    // An explicit option wins over the stored choice.
    device.fullscreen = options.fullscreen.value_or(Preferences::GetInt(FULLSCREEN_KEY, 0) != 0);
    device.width = options.width;
    device.height = options.height;
    device.vsync = options.vsync;
    device.title = options.title;
    device.icon = options.icon;
    device_ = std::make_unique<RenderDevice>(device);
    current = this;
}

// The device is declared before the scene renderer and the queues, so it is destroyed after them
// and its renderer is still there while they go.
RenderModule::~RenderModule() {
    if (current == this) current = nullptr;
}

RenderModule* RenderModule::Current() {
    return current;
}

void RenderModule::BeginFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void RenderModule::HandleEvent(const SDL_Event& event) {
    // May be null; quitting and pausing are then skipped, but full screen keys and listeners still
    // work.
    Engine* engine = Engine::Current();
    switch (event.type) {
        case SDL_QUIT:
            if (engine) engine->Quit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && engine)
                engine->SetApplicationPaused(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && engine)
                engine->SetApplicationPaused(false);
            break;
        case SDL_KEYDOWN:
            if (IsFullscreenKey(event.key)) SetFullscreen(!IsFullscreen());
            break;
        default:
            break;
    }
    // A listener may remove itself: work on a copy.
    auto listeners = listeners_;
    // A listener removed by another during this loop still gets this event, and one added waits
    // for the next.
    for (auto& [id, listener] : listeners) listener(event);
}

void RenderModule::Render() {
    if (!device_->Renderer() || !device_->UpdateLayout()) {
        // Nothing can be drawn, so the queued calls are dropped; otherwise they would pile up
        // while the window is minimized.
        overlay_->Clear();
        return;
    }
    scene_->RenderFrame(*device_, *overlay_);
    device_->Present();
    // Kept, so a screenshot can draw the same frame again.
    std::swap(overlay_, drawnOverlay_);
    // After the swap this is the queue of the frame before, emptied for new calls.
    overlay_->Clear();
    drawn_ = true;
}

void RenderModule::RenderCamera(const Camera& camera) {
    if (!device_->Renderer() || !device_->UpdateLayout()) return;
    scene_->RenderCamera(*device_, camera);
    // The camera may have drawn into a texture; later drawing must land in the window's picture
    // again.
    device_->SetTarget(nullptr);
}

std::optional<Image> RenderModule::CaptureFrame(int channels) {
    if (!device_->Renderer()) return std::nullopt;
    // Before the first frame there is no overlay to repeat, so one frame is rendered normally
    // first.
    if (!drawn_) Render();
    if (!device_->UpdateLayout()) return std::nullopt;
    // A presented picture is gone from the window's buffer: the last frame is drawn again.
    scene_->RenderFrame(*device_, *drawnOverlay_);
    // Read without presenting, as the contents are no longer dependable after a present.
    return device_->ReadPixels(nullptr, device_->PictureWidth(), device_->PictureHeight(),
                               channels);
}

bool RenderModule::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    std::optional<Image> frame = CaptureFrame(3);
    if (!frame) {
        if (error) *error = file.string() + ": there is no rendered frame to save";
        return false;
    }
    return frame->SavePng(file, error);
}

bool RenderModule::IsFullscreen() const {
    return device_->IsFullscreen();
}

void RenderModule::SetFullscreen(bool fullscreen) {
    // Leaves before the preference is written, so a headless run does not overwrite the player's
    // choice.
    if (options_.headless) return;
    device_->SetFullscreen(fullscreen);
    Preferences::SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
    Preferences::Save();
}

const std::string& RenderModule::RendererName() const {
    return device_->RendererName();
}

int RenderModule::AddEventListener(EventListener listener) {
    // Ids start at 1 and are not reused, so removing a listener twice cannot hit another one.
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void RenderModule::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace rotavo::platform
