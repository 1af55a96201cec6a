/*
 * Keeps pictures as four-channel pixels in memory and copies them to the renderer only when they
 * are needed there. Loading and SetPixels change the memory side and set dirty_; Bind later
 * creates the SDL texture if there is none for the device, and uploads the pixels if they changed.
 * Render targets skip the memory side: their content exists only on the renderer and is read back
 * through the current device. The upload state is mutable because the const Bind and Release
 * manage it.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Logger.h"
#include "platform/files/FileSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SdlImage.h"

namespace rotavo::platform {

namespace {

// Compares ownership instead of addresses, which also works once the weak pointer has expired. A
// new device is therefore not mistaken for an old one that is gone.
bool SameDevice(const std::weak_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// Sizes below 1 are raised to 1. A render target gets an empty Image, as its pixels are never held
// here.
Texture::Texture(int width, int height, bool renderTarget)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      renderTarget_(renderTarget),
      pixels_(renderTarget ? Image() : Image(std::max(width, 1), std::max(height, 1), 4)) {}

Texture::~Texture() {
    Release();
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    return std::shared_ptr<Texture>(new Texture(width, height, false));
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image) {
    auto texture = Create(image.Width(), image.Height());
    texture->SetPixels(image);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    std::string error;
    SurfacePtr rgba = surface ? ToRgba(surface, &error) : nullptr;
    if (!rgba) {
        Logger::Warning("Unable to make a texture of a surface: " +
                        (surface ? error : "no surface"));
        // A failure gives a transparent 1 by 1 texture, so callers get no null here, unlike from
        // Load.
        return Create(1, 1);
    }
    // SDL requires some surfaces to be locked while their pixels are accessed, so the lock spans
    // the whole copy.
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    auto texture = FromImage(ImageFromRgbaSurface(rgba.get()));
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return texture;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> bytes = FileSystem::ReadAll(file, &error);
    if (!bytes) {
        Logger::Warning("Unable to load a picture: " + error);  // the error names the file
        return nullptr;
    }
    // The size is a placeholder: LoadImage sets the real one, and on failure this texture is
    // dropped.
    auto texture = Create(1, 1);
    if (!texture->LoadImage(*bytes, file.string())) return nullptr;
    return texture;
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
    return std::shared_ptr<Texture>(new Texture(width, height, true));
}

bool Texture::LoadImage(std::string_view bytes, std::string_view source) {
    if (renderTarget_) {
        Logger::Warning("Unable to load " + std::string(source) + " into a render target");
        return false;
    }
    std::string error;
    std::optional<Image> image = Image::Decode(bytes, &error);
    if (!image) {
        Logger::Warning("Unable to decode the picture " + std::string(source) + ": " + error);
        return false;
    }
    SetPixels(*image);
    return true;
}

void Texture::SetPixels(const Image& image) {
    // A render target ignores the call without a warning; LoadImage checks for this case itself in
    // order to report it.
    if (renderTarget_) return;
    if (image.Channels() == 4) {
        pixels_ = image;
    } else {
        // Other channel counts are widened to four, because Bind uploads rows of four bytes per
        // pixel.
        pixels_ = Image(image.Width(), image.Height(), 4);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) pixels_.SetPixel(x, y, image.PixelAt(x, y));
    }
    // Must come before the new size is stored. An SDL texture has a fixed size, so a change drops
    // it and Bind creates another; with the same size it is kept and overwritten.
    if (width_ != image.Width() || height_ != image.Height()) Release();
    width_ = std::max(image.Width(), 1);
    height_ = std::max(image.Height(), 1);
    dirty_ = true;
}

std::optional<Image> Texture::ReadPixels(int channels) const {
    if (renderTarget_) {
        RenderDevice* device = RenderDevice::Current();
        // Bind may have to create the target first, for instance after the renderer was replaced;
        // what had been drawn is then lost.
        SDL_Texture* target = device ? Bind(*device) : nullptr;
        if (!target) return std::nullopt;
        return device->ReadPixels(target, width_, height_, channels);
    }
    // Any count other than 4 gives RGB below, except that an empty picture is returned as it is.
    if (channels == 4 || pixels_.Empty()) return pixels_;
    Image rgb(pixels_.Width(), pixels_.Height(), 3);
    for (int y = 0; y < rgb.Height(); ++y)
        for (int x = 0; x < rgb.Width(); ++x) rgb.SetPixel(x, y, pixels_.PixelAt(x, y));
    return rgb;
}

SDL_Texture* Texture::Bind(RenderDevice& device) const {
    const std::shared_ptr<const void>& token = device.Token();
    // An SDL texture belongs to the renderer that made it, so one from another device is let go
    // and made anew.
    if (uploaded_ && !SameDevice(device_, token)) {
        Release();
    }
    if (!uploaded_) {
        uploaded_ = renderTarget_ ? device.CreateTargetTexture(width_, height_)
                                  : device.CreateImageTexture(width_, height_);
        if (!uploaded_) return nullptr;
        device_ = token;
        // A fresh texture has no content yet, so the pixels must be uploaded even if they have not
        // changed since the last upload.
        dirty_ = true;
    }
    if (dirty_ && !renderTarget_ && !pixels_.Empty()) {
        // The last argument is the length of a row in bytes: 400 for a picture 100 pixels wide.
        SDL_UpdateTexture(uploaded_, nullptr, pixels_.Pixels().data(), pixels_.Width() * 4);
    }
    dirty_ = false;
    return uploaded_;
}

void Texture::Release() const {
    // A renderer that went away took its textures with it.
    if (uploaded_ && !device_.expired()) SDL_DestroyTexture(uploaded_);
    uploaded_ = nullptr;
    device_.reset();
}

}  // namespace rotavo::platform
