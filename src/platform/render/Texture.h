#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/Image.h"

struct SDL_Surface;
struct SDL_Texture;

namespace rotavo::platform {

class RenderDevice;

// A picture to draw (mesh and line materials, the overlay, raw UI images) or to draw into (a
// camera's render target). Image textures keep their pixels in memory and upload them when first
// drawn, so they can be made and read without a window. Render targets live on the renderer:
// their content is lost with it.
class Texture {
public:
    // Transparent black.
    static std::shared_ptr<Texture> Create(int width, int height);
    static std::shared_ptr<Texture> FromImage(const Image& image);
    // A copy of an SDL surface (text rendered by SDL_ttf). For engine code: game code never sees
    // SDL types and passes pixels as an Image.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    // A PNG (or any picture SDL_image reads); null, with a warning naming the file and the
    // reason, when it is missing or damaged.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsRenderTarget() const { return renderTarget_; }

    // Replaces the pixels with a decoded picture, which also sets the size. On damaged bytes: a
    // warning naming `source`, false, and the texture keeps what it showed.
    bool LoadImage(std::string_view bytes, std::string_view source);
    // Replaces the pixels (and size) of an image texture.
    void SetPixels(const Image& image);
    // The content as 8-bit RGB (channels 3) or RGBA. A render target needs a live renderer.
    std::optional<Image> ReadPixels(int channels = 4) const;

    // Renderer side: the texture on the given device, uploaded or re-created as needed; null when
    // that fails.
    SDL_Texture* Bind(RenderDevice& device) const;

private:
    Texture(int width, int height, bool renderTarget);
    void Release() const;

    int width_;
    int height_;
    bool renderTarget_;
    Image pixels_;  // image textures only
    mutable SDL_Texture* uploaded_ = nullptr;
    mutable std::weak_ptr<const void> device_;
    mutable bool dirty_ = true;
};

}  // namespace rotavo::platform
