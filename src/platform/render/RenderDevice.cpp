/*
 * Opens the SDL window and renderer, falling back step by step to a software renderer on a plain
 * surface, and keeps the textures made from sprites. A sprite request looks up a key of sprite,
 * silhouette and size step; a new key is submitted to the rasterizer, and the finished pixels come
 * back through an upload into the atlas or a texture of their own. Present advances the frame
 * counter, which stamps every sprite lookup and so decides which pictures are old enough to free.
 * UpdateLayout must have succeeded before drawing to the window, since SetTarget and Clear use the
 * picture rectangle it stores.
 */
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <SDL.h>

#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/files/FileSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlImage.h"
#include "platform/render/Sprite.h"

namespace rotavo::platform {

namespace {

// The device built last; a destructor clears it only when it still points to that device.
RenderDevice* current = nullptr;

constexpr int DOT_SIZE = 64;
// Vector sprites are rasterized at sizes an eighth of an octave apart (at most 9 % above the
// drawn size), so a growing sprite is redrawn now and then, not every frame.
constexpr float STEPS_PER_OCTAVE = 8.f;
// Eight steps to the octave, so these limits allow scales from 1/256 to 256 times the sprite's own
// size.
constexpr int MIN_STEP = -64;
constexpr int MAX_STEP = 64;
constexpr int STEP_BITS = 8;
// The step is stored as an offset from MIN_STEP, 0 to 128, which must fit in its 8 bits or it
// would spill into the silhouette bit.
static_assert(MAX_STEP - MIN_STEP < (1 << STEP_BITS));

std::uint64_t RasterKey(std::uint64_t spriteId, bool silhouette, int step) {
    return (spriteId << (STEP_BITS + 1)) | (silhouette ? 1u << STEP_BITS : 0u) |
           static_cast<std::uint64_t>(step - MIN_STEP);
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

struct RenderDevice::SurfaceHolder {
    SurfacePtr surface;
};

RenderDevice::RenderDevice(const DeviceOptions& options) : options_(options) {
    OpenWindow();
    if (!renderer_) OpenSurface();
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name ? info.name : "unknown";
        // A renderer may report 0 when it states no limit; the default in the header then stays.
        if (info.max_texture_width > 0)
            maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    }
    if (renderer_) {
        atlas_ = std::make_unique<SpriteAtlas>(renderer_);
        rasterizer_ = std::make_unique<SpriteRasterizer>();
        // A prefix test, so the OpenGL ES renderers match too. With other renderers glFinish_
        // stays null and FinishFrame only flushes.
        if (rendererName_.rfind("opengl", 0) == 0)
            glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        MakeBuiltInTextures();
        UpdateLayout();
    }
    current = this;
}

RenderDevice::~RenderDevice() {
    if (current == this) current = nullptr;
    rasterizer_.reset();  // its threads use SDL_image, which must outlive them
    token_.reset();       // textures stop trusting their uploads before the renderer frees them
    atlas_.reset();
    // Also frees the textures still alive, the dot and the sprites' own ones among them, so they
    // are not destroyed one by one.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Only after the renderer, which may have been drawing into this surface.
    surface_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out frees SDL's own globals (hints and the like).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

RenderDevice* RenderDevice::Current() {
    return current;
}

void RenderDevice::OpenWindow() {
    // Headless runs need no display: the offscreen driver gives OpenGL through Mesa's EGL.
    bool chooseOffscreen = options_.headless && !std::getenv("SDL_VIDEODRIVER");
    // A driver named in the environment wins over this choice. The hint is reset after the
    // attempt, so it does not linger for a later start of the video subsystem.
    if (chooseOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL may be built without the offscreen driver; its default choice gets a try before giving
    // up on video.
    if (!videoStarted_ && chooseOffscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (chooseOffscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!videoStarted_) {
        Logger::Warning("No video driver (" + SdlError() + "): drawing without a window");
        return;
    }
    Uint32 flags =
        options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options_.headless && options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height, flags);
    if (!window_) {
        Logger::Warning("Unable to open a window (" + SdlError() + "): drawing without one");
        return;
    }
    if (!options_.headless && !options_.icon.empty()) SetWindowIcon(options_.icon);
    Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options_.vsync && !options_.headless) accelerated |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
    if (!renderer_) {
        Logger::Warning("No accelerated renderer (" + SdlError() +
                        "): using SDL's software renderer");
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    // With the window gone too, the constructor goes on to OpenSurface, and UpdateLayout takes its
    // size from the renderer alone.
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

// Reading and decoding report into the same string, so the warning names whichever failed. A
// missing icon does not stop the window from opening.
void RenderDevice::SetWindowIcon(const std::filesystem::path& file) {
    constexpr int ICON_SIZE = 256;
    std::string error;
    std::optional<std::string> bytes = FileSystem::ReadAll(file, &error);
    SurfacePtr icon = bytes ? LoadSurface(*bytes, ICON_SIZE, &error) : nullptr;
    if (!icon) {
        Logger::Warning("No window icon: " + error);
        return;
    }
    SDL_SetWindowIcon(window_, icon.get());
}

// The last resort when no window or window renderer could be made. The surface is held in a member
// because the software renderer draws into its memory for as long as it lives.
void RenderDevice::OpenSurface() {
    surface_ = std::make_unique<SurfaceHolder>();
    surface_->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                           SDL_PIXELFORMAT_RGBA32));
    if (surface_->surface) renderer_ = SDL_CreateSoftwareRenderer(surface_->surface.get());
    if (!renderer_) Logger::Error("Unable to create any renderer: " + SdlError());
}

void RenderDevice::MakeBuiltInTextures() {
    SurfacePtr dot(
        SDL_CreateRGBSurfaceWithFormat(0, DOT_SIZE, DOT_SIZE, 32, SDL_PIXELFORMAT_RGBA32));
    if (dot) {
        auto* pixels = static_cast<std::uint8_t*>(dot->pixels);
        // 31.5, the point between the four middle pixels, which keeps the dot symmetric.
        float centre = (DOT_SIZE - 1) / 2.f;
        for (int y = 0; y < DOT_SIZE; ++y) {
            for (int x = 0; x < DOT_SIZE; ++x) {
                float d = std::hypot(x - centre, y - centre) / (DOT_SIZE / 2.f);
                // Falls from nearly 1 in the middle to 0 at a radius of 32 pixels; the corners lie
                // beyond that and are clamped to 0.
                float alpha = std::clamp(1.f - d, 0.f, 1.f);
                std::uint8_t* p =
                    pixels + static_cast<size_t>(dot->pitch) * static_cast<size_t>(y) + x * 4;
                p[0] = p[1] = p[2] = 255;
                // Smoothstep: flat at both ends, so neither the middle nor the rim shows an edge.
                // An alpha of 0.5 gives 0.25 * 2 * 255, stored as 127.
                p[3] = static_cast<std::uint8_t>(alpha * alpha * (3.f - 2.f * alpha) * 255.f);
            }
        }
        dot_ = Upload(renderer_, dot.get());
        // A smooth gradient looks the same unfiltered, and particles are most of the fill.
        SDL_SetTextureScaleMode(dot_, SDL_ScaleModeNearest);
    }
}

bool RenderDevice::IsFullscreen() const {
    // The desktop mode is made of two bits, one shared with exclusive full screen, so the whole
    // mask is compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                          SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void RenderDevice::SetFullscreen(bool fullscreen) {
    if (!window_ || options_.headless) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Logger::Warning("Unable to switch full screen " + std::string(fullscreen ? "on" : "off") +
                        ": " + SdlError());
    UpdateLayout();
}

bool RenderDevice::UpdateLayout() {
    if (!renderer_) return false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // Window size is in points and renderer output in pixels: 2560 pixels over 1280 points gives a
    // scale of 2. Without a window the two are equal.
    int points = width;
    if (window_) SDL_GetWindowSize(window_, &points, nullptr);
    // Leaves before anything is stored, so the last good layout survives a minimized window.
    if (width <= 0 || height <= 0) return false;
    int pictureWidth = width, pictureHeight = height;
    // Whole-number test for a window wider than 16:9. At 2560 x 1080, 23040 > 17280, so the
    // picture is 1920 wide with bars of 320 at the sides; at 1920 x 1200 it is 1080 high with bars
    // of 60 above and below.
    if (width * 9 > height * 16)
        pictureWidth = static_cast<int>(std::lround(height * Screen::ASPECT));
    else
        pictureHeight = static_cast<int>(std::lround(width / Screen::ASPECT));
    pictureX_ = (width - pictureWidth) / 2;
    pictureY_ = (height - pictureHeight) / 2;
    Screen::SetLayout(pictureX_, pictureY_, pictureWidth, pictureHeight,
                      points > 0 ? static_cast<float>(width) / static_cast<float>(points) : 1.f);
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
    return true;
}

void RenderDevice::Present() {
    if (!renderer_) return;
    // Now and then, between frames, when no picture is queued for drawing.
    constexpr std::uint64_t SWEEP_INTERVAL = 300;
    // The counter goes up first, so from here on the frame just drawn is frameNumber_ - 1.
    if (++frameNumber_ % SWEEP_INTERVAL == 0) FreeUnusedSprites();
    FreePreviousSceneSprites();
    if (options_.headless) {
        FinishFrame();
        return;
    }
    SDL_RenderPresent(renderer_);
}

void RenderDevice::FinishFrame() {
    // Mesa keeps what is drawn queued, with everything it uploaded, until something needs the
    // picture; without a window nothing does, and memory grows by the frame. Waiting here, as a
    // window's present does, draws each frame before the next.
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
}

void RenderDevice::SetTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(renderer_, target);
    if (target) return;
    // Set on each return to the window, because the layout may have changed; drawing coordinates
    // then start at the picture's corner, not the window's.
    SDL_Rect picture{pictureX_, pictureY_, pictureWidth_, pictureHeight_};
    SDL_RenderSetViewport(renderer_, &picture);
}

void RenderDevice::Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    bool barsShow =
        !SDL_GetRenderTarget(renderer_) && (pictureWidth_ != width || pictureHeight_ != height);
    if (!barsShow) {
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_RenderClear(renderer_);
        return;
    }
    // A clear covers the whole window: the bars are cleared black, then the picture filled.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    // Without blending the colour is written as given, alpha included, instead of being mixed with
    // the black beneath. Blending is put back for the drawing that follows.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A null rectangle means the viewport, which SetTarget has limited to the picture.
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::optional<Image> RenderDevice::ReadPixels(SDL_Texture* target, int width, int height,
                                              int channels) {
    if (!renderer_) return std::nullopt;
    // The target in use is put back before the result is checked, so a failed read does not
    // redirect later drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SetTarget(target);
    Image image(width, height, channels);
    Uint32 format = image.Channels() == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    // The rows are packed without padding: the pitch is exactly width times channels.
    int result = SDL_RenderReadPixels(renderer_, nullptr, format, image.Pixels().data(),
                                      width * image.Channels());
    SetTarget(previous);
    if (result != 0) {
        Logger::Warning("Unable to read the rendered picture: " + SdlError());
        return std::nullopt;
    }
    return image;
}

SDL_Texture* RenderDevice::CreateImageTexture(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Logger::Warning("Unable to create a " + std::to_string(width) + " x " +
                        std::to_string(height) + " texture: " + SdlError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* RenderDevice::CreateTargetTexture(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) {
        Logger::Warning("Unable to create a " + std::to_string(width) + " x " +
                        std::to_string(height) + " render target: " + SdlError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SpriteImage RenderDevice::SpriteTexture(const Sprite& sprite, float scale, bool silhouette) {
    int step = 0;
    if (sprite.IsVector()) {
        // Rounded up so the picture is not made smaller than drawn. Scale 1.5 gives log2 0.585 * 8
        // = 4.68, so step 5, a factor of 1.54. The floor of 1e-6 keeps the logarithm finite at
        // scale 0.
        float wanted = std::ceil(std::log2(std::max(scale, 1e-6f)) * STEPS_PER_OCTAVE);
        // The step at which the longer side reaches the texture limit: 512 pixels against 4096 is
        // three octaves, step 24. It is floored below so the side stays within the limit.
        float largest =
            std::log2(static_cast<float>(maxTextureSize_) /
                      static_cast<float>(std::max(sprite.PixelWidth(), sprite.PixelHeight()))) *
            STEPS_PER_OCTAVE;
        step = static_cast<int>(
            std::clamp(wanted, static_cast<float>(MIN_STEP),
                       std::min(std::floor(largest), static_cast<float>(MAX_STEP))));
    }
    std::uint64_t key = RasterKey(sprite.Id(), silhouette, step);
    // Only the first request for a key adds an entry, so each picture is submitted once however
    // often it is asked for while being made.
    auto [entry, added] = spriteRasters_.try_emplace(key);
    entry->second.lastDrawn = frameNumber_;
    // Ready also covers failure: the empty image is returned at once, without waiting or another
    // attempt.
    if (entry->second.ready) return entry->second.image;
    if (added) {
        int height = 0;
        if (sprite.IsVector()) {
            float factor = std::exp2(static_cast<float>(step) / STEPS_PER_OCTAVE);
            height = std::max(1, static_cast<int>(std::lround(sprite.PixelHeight() * factor)));
        }
        entry->second.name = sprite.Name();
        rasterizer_->Submit(
            {key, sprite.Name(), sprite.Bytes(), sprite.IsVector(), height, silhouette});
    }
    // Until it is made, the nearest size made of the same picture.
    SpriteRaster* nearest = nullptr;
    std::uint64_t distance = 0;
    std::uint64_t last = RasterKey(sprite.Id(), silhouette, MAX_STEP);
    for (auto it = spriteRasters_.lower_bound(RasterKey(sprite.Id(), silhouette, MIN_STEP));
         it != spriteRasters_.end() && it->first <= last; ++it) {
        if (!it->second.ready || !it->second.image) continue;
        // The range shares id and silhouette bit, so the difference of keys is the difference in
        // steps. On a tie the smaller size, met first, stays.
        std::uint64_t d = it->first > key ? it->first - key : key - it->first;
        if (!nearest || d < distance) {
            nearest = &it->second;
            distance = d;
        }
    }
    if (nearest) {
        nearest->lastDrawn = frameNumber_;
        return nearest->image;
    }
    spritesAwaited_ = true;
    return {};
}

bool RenderDevice::FinishAwaitedSprites() {
    if (!spritesAwaited_) return false;
    // Cleared before the wait, so the flag afterwards speaks only for requests made since. An
    // empty batch from TakeSome ends the loop.
    spritesAwaited_ = false;
    // Each picture is uploaded as soon as it is made, while the others are still being made.
    for (auto results = rasterizer_->TakeSome(); !results.empty();
         results = rasterizer_->TakeSome())
        UploadSprites(std::move(results));
    return true;
}

void RenderDevice::UploadFinishedSprites() {
    if (rasterizer_) UploadSprites(rasterizer_->TakeFinished());
}

void RenderDevice::FreeUnusedSprites() {
    // The frame numbers are unsigned; without this test the subtraction would wrap in the early
    // frames and free everything ready.
    if (frameNumber_ > UNUSED_SPRITE_FRAMES)
        FreeSpritesDrawnBefore(frameNumber_ - UNUSED_SPRITE_FRAMES);
}

// A change of load count restarts the wait. If the new scene's first frame is 500, pictures last
// drawn before it go when the counter reaches 620; the equality makes this happen once per change.
void RenderDevice::FreePreviousSceneSprites() {
    if (std::uint64_t loads = SceneManager::LoadCount(); loads != sceneLoads_) {
        sceneLoads_ = loads;
        sceneFirstFrame_ = frameNumber_ - 1;  // the frame just drawn
    } else if (frameNumber_ == sceneFirstFrame_ + SCENE_SETTLE_FRAMES) {
        FreeSpritesDrawnBefore(sceneFirstFrame_);
    }
}

void RenderDevice::FreeSpritesDrawnBefore(std::uint64_t frame) {
    for (auto it = spriteRasters_.begin(); it != spriteRasters_.end();) {
        SpriteRaster& raster = it->second;
        // Failures stay remembered; pictures being made are not ours to free yet.
        bool unused = raster.ready && raster.image && raster.lastDrawn < frame;
        if (!unused) {
            ++it;
            continue;
        }
        // The two kinds are released differently: an atlas picture shares its page with others, so
        // only its place is given back.
        if (raster.ownTexture)
            SDL_DestroyTexture(raster.image.texture);
        else
            atlas_->Remove(raster.image);
        it = spriteRasters_.erase(it);
    }
}

void RenderDevice::UploadSprites(std::vector<SpriteRasterizer::Result> results) {
    for (SpriteRasterizer::Result& result : results) {
        auto entry = spriteRasters_.find(result.ticket);
        if (entry == spriteRasters_.end()) continue;
        SpriteImage image;
        SurfacePtr surface = result.rgba.Empty() ? nullptr : SurfaceOver(result.rgba);
        if (surface) {
            // An empty image means the atlas did not take the picture; it then gets its own
            // texture, and ownTexture records how it must be freed.
            image = atlas_->Add(surface.get());
            entry->second.ownTexture = !image;
            if (!image) image.texture = Upload(renderer_, surface.get());
            image.opaque = image && result.opaque;
        }
        if (!image)
            Logger::Warning("Unable to draw the sprite \"" + entry->second.name +
                            "\": " + (result.rgba.Empty() ? result.error : SdlError()));
        // Moved into the entry before its address is taken. Map nodes stay put, so the pointer in
        // the image holds until the entry is erased.
        entry->second.bands = std::move(result.bands);
        if (image && !entry->second.bands.empty()) image.bands = &entry->second.bands;
        // A failure is remembered, not retried every frame.
        entry->second.image = image;
        entry->second.ready = true;
    }
}

}  // namespace rotavo::platform
