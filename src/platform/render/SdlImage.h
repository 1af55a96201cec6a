#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>

#include "platform/render/Image.h"

namespace rotavo::platform {

// Render-side helpers between SDL surfaces and our images.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A copy of any surface in RGBA, 8 bits a channel; null with SDL's reason when that fails.
SurfacePtr ToRgba(SDL_Surface* surface, std::string* error = nullptr);
Image ImageFromRgbaSurface(SDL_Surface* rgba);
// A surface viewing the image's pixels (no copy): valid while the image is.
SurfacePtr SurfaceOver(const Image& image);
// Reads an encoded picture from memory; with a height > 0, SVG is rasterized to that height.
SurfacePtr LoadSurface(std::string_view bytes, int height, std::string* error);
std::string SdlError();

}  // namespace rotavo::platform
