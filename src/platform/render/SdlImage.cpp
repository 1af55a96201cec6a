/*
 * Moves pictures between encoded bytes, SDL surfaces and Image buffers. LoadSurface decodes and
 * then goes through ToRgba, so its callers get one pixel format whatever the source was. Failures
 * there come back as null, with SDL's message if the caller passed a place for it.
 */
#include "platform/render/SdlImage.h"

#include <cstring>

#include <SDL_image.h>

namespace rotavo::platform {

std::string SdlError() {
    const char* message = SDL_GetError();
    return message && *message ? message : "unknown error";
}

// Makes a new surface; the one passed in stays the caller's to free.
SurfacePtr ToRgba(SDL_Surface* surface, std::string* error) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba && error) *error = SdlError();
    return rgba;
}

Image ImageFromRgbaSurface(SDL_Surface* rgba) {
    Image image(rgba->w, rgba->h, 4);
    auto* out = image.Pixels().data();
    const auto* in = static_cast<const std::uint8_t*>(rgba->pixels);
    size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because SDL may pad its rows: pitch can exceed width * 4, while the
    // image's rows are packed. The surface must already be RGBA with 4 bytes a pixel.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out + row * static_cast<size_t>(y),
                    in + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    return image;
}

SurfacePtr SurfaceOver(const Image& image) {
    Uint32 format = image.Channels() == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    // SDL only reads through this surface; the const is kept by every caller.
    void* pixels = const_cast<std::uint8_t*>(image.Pixels().data());
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.Width(), image.Height(),
                                                         image.Channels() * 8,
                                                         image.Width() * image.Channels(), format));
}

SurfacePtr LoadSurface(std::string_view bytes, int height, std::string* error) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) {
        if (error) *error = SdlError();
        return nullptr;
    }
    SDL_Surface* loaded = nullptr;
    // Width 0 leaves the scale to the height alone, which keeps the proportions; with both 0 the
    // SVG loads at its own size.
    if (IMG_isSVG(source))
        loaded = IMG_LoadSizedSVG_RW(source, 0, height > 0 ? height : 0);
    else
        loaded = IMG_Load_RW(source, 0);
    // Both loaders were told not to close the source, so it is closed here whether or not decoding
    // worked.
    SDL_RWclose(source);
    SurfacePtr owned(loaded);
    if (!owned) {
        if (error) *error = SdlError();
        return nullptr;
    }
    return ToRgba(owned.get(), error);
}

}  // namespace rotavo::platform
