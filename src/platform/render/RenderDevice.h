#pragma once

#include <filesystem>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace rotavo::platform {

class Sprite;

struct DeviceOptions {
    bool headless = false;
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool vsync = true;
    std::string title;
    std::filesystem::path icon;
};

// The SDL window and renderer, the frame's picture and the textures made from sprites. One exists
// while the render module does; textures and cameras reach it through Current().
class RenderDevice {
public:
    // The accelerated renderer first (OpenGL on Mesa when there is no GPU), SDL's software
    // renderer last; without any video driver, a software renderer on a surface, so the game
    // always has something to draw into.
    explicit RenderDevice(const DeviceOptions& options);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    static RenderDevice* Current();

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }
    const std::string& RendererName() const { return rendererName_; }
    bool Headless() const { return options_.headless; }
    // Lives as long as the renderer: textures use it to tell whether their upload is still good.
    const std::shared_ptr<const void>& Token() const { return token_; }

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);

    // Fits the 16:9 picture into the window, between black bars; false when the window has no
    // area (minimized).
    bool UpdateLayout();
    int PictureWidth() const { return pictureWidth_; }
    int PictureHeight() const { return pictureHeight_; }
    // Shows the frame in the window; headless, waits until it is drawn.
    void Present();

    // Draws into the texture, or straight into the window's picture with null: a picture drawn
    // into a texture first and copied would cost a whole screen of fill every frame.
    void SetTarget(SDL_Texture* target);
    // Fills the current target with one colour: a texture whole, the window's picture without
    // its bars.
    void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // The target's pixels (null: the picture), read before the frame is presented.
    std::optional<Image> ReadPixels(SDL_Texture* target, int width, int height, int channels);

    SDL_Texture* CreateImageTexture(int width, int height);
    SDL_Texture* CreateTargetTexture(int width, int height);
    // The sprite rasterized for drawing at `scale` times its own size (SVGs at the drawn size,
    // rounded up to an eighth of an octave; PNGs at their own size), in the atlas when small;
    // the silhouette is the same shape in white, for flashes. Empty when the picture cannot be
    // made. Pictures are made off the main thread: while one is being made, the nearest size
    // of the same sprite stands in; with none to stand in, it is empty and the pass that
    // asked must call FinishAwaitedSprites and submit again.
    SpriteImage SpriteTexture(const Sprite& sprite, float scale, bool silhouette);
    // Waits for every picture being made and uploads them; true when a SpriteTexture call since
    // the last one came back empty for want of its picture (the pass is to be submitted again).
    bool FinishAwaitedSprites();
    // Uploads the pictures made since the last call, without waiting.
    void UploadFinishedSprites();
    // Sprite pictures at hand (every size, silhouettes too); those not drawn for
    // UNUSED_SPRITE_FRAMES frames are freed.
    static constexpr int UNUSED_SPRITE_FRAMES = 1800;
    // After a scene change, the pictures only the scenes before drew are freed once the new one
    // has been drawn this many frames: a stage's backdrop is megabytes.
    static constexpr int SCENE_SETTLE_FRAMES = 120;
    int SpritePictureCount() const { return static_cast<int>(spriteRasters_.size()); }
    int AtlasPageCount() const { return atlas_ ? atlas_->PageCount() : 0; }
    // A soft round dot, the default particle.
    SDL_Texture* DotTexture() const { return dot_; }

private:
    void OpenWindow();
    void OpenSurface();
    void SetWindowIcon(const std::filesystem::path& file);
    void MakeBuiltInTextures();
    void UploadSprites(std::vector<SpriteRasterizer::Result> results);
    void FreeUnusedSprites();
    void FreeSpritesDrawnBefore(std::uint64_t frame);
    void FreePreviousSceneSprites();
    // Ends a headless frame as a present does in a window: drawn before the next one starts.
    void FinishFrame();

    DeviceOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    struct SurfaceHolder;
    std::unique_ptr<SurfaceHolder> surface_;
    bool videoStarted_ = false;
    std::string rendererName_;
    std::shared_ptr<const void> token_ = std::make_shared<int>(0);
    int maxTextureSize_ = 4096;

    int pictureX_ = 0;
    int pictureY_ = 0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;

    SDL_Texture* dot_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
    struct SpriteRaster {
        SpriteImage image;
        std::vector<PictureBand> bands;
        bool ready = false;
        bool ownTexture = false;      // else in the atlas
        std::uint64_t lastDrawn = 0;  // frame number
        std::string name;
    };
    // By sprite, silhouette and size step, so the sizes of one sprite sit together.
    std::map<std::uint64_t, SpriteRaster> spriteRasters_;
    std::unique_ptr<SpriteRasterizer> rasterizer_;
    bool spritesAwaited_ = false;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t sceneLoads_ = 0;
    std::uint64_t sceneFirstFrame_ = 0;
    void (*glFinish_)() = nullptr;
};

}  // namespace rotavo::platform
