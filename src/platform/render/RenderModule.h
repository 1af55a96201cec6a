#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/render/Image.h"

union SDL_Event;

namespace rotavo::platform {

class Camera;
class OverlayQueue;
class RenderDevice;
class SceneRenderer;

struct RenderOptions {
    // No window is shown; frames are still drawn, into the same accelerated target, so
    // screenshots work.
    bool headless = false;
    // Unset: the player's last choice (preference "Fullscreen"), windowed the first time.
    std::optional<bool> fullscreen;
    int width = 1280;  // the window's first size
    int height = 720;
    bool vsync = true;
    std::string title;  // the window's caption
    // A picture file (SVG or PNG) for the window's icon; none when empty.
    std::filesystem::path icon;
};

// The window and the drawing of every frame: cameras, then the overlay; screenshots.
// Each frame it reads the window's events: closing the window quits the engine, losing and
// regaining the focus pauses and resumes the application, F11 and Alt+Enter switch full screen
// (remembered in the preference store). Every event is also handed to the listeners, so input
// and UI code read the same events without polling SDL themselves.
class RenderModule final : public EngineModule {
public:
    static constexpr const char* FULLSCREEN_KEY = "Fullscreen";

    explicit RenderModule(RenderOptions options = {});
    ~RenderModule() override;
    static RenderModule* Current();

    void BeginFrame() override;
    void Render() override;

    // The last frame drawn again, as a PNG (8-bit RGB), written whole.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
    // The last frame drawn again (the scene as it stands, the last frame's overlay), RGB
    // (channels 3) or RGBA.
    std::optional<Image> CaptureFrame(int channels = 3);

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // "opengl", "software"...: which SDL renderer is drawing.
    const std::string& RendererName() const;

    using EventListener = std::function<void(const SDL_Event&)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);
    // One window event, as BeginFrame handles it (tests feed events this way too).
    void HandleEvent(const SDL_Event& event);

    // Engine side.
    void RenderCamera(const Camera& camera);
    OverlayQueue& OverlayCommands() { return *overlay_; }

private:
    RenderOptions options_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<OverlayQueue> overlay_;       // this frame's calls
    std::unique_ptr<OverlayQueue> drawnOverlay_;  // the last frame's
    bool drawn_ = false;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace rotavo::platform
