/*
 * Converts between 8-bit pixels in memory, float colours and encoded picture bytes. SavePng calls
 * EncodePng, which has SDL_image write through a custom stream into a string, and then hands the
 * finished bytes to the file system. Decode goes the other way, from bytes through an SDL surface
 * to an image. Failures come back as an empty optional or false.
 */
#include "platform/render/Image.h"

#include <algorithm>

#include <SDL_image.h>

#include "platform/files/FileSystem.h"
#include "platform/render/SdlImage.h"

namespace rotavo::platform {

namespace {

// Adding 0.5 rounds to the nearest byte instead of cutting down: 0.5 gives 127.5 + 0.5 = 128.
// Clamping first keeps the cast in range, as 1 gives 255.5, cut to 255.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.f + 0.5f);
}

// An SDL stream that appends everything written to it to a string.
SDL_RWops* StringWriter(std::string& out) {
    // The stream holds only a pointer to the string, so the string must outlive it; closing frees
    // the stream alone.
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = [](SDL_RWops* s) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    // The offset is ignored and the end reported, because write can only append. This suits
    // encoders that write from front to back.
    stream->seek = [](SDL_RWops* s, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(s->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(s->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL counts objects here, not bytes; returning the full count reports a complete write.
        return count;
    };
    stream->close = [](SDL_RWops* s) -> int {
        SDL_FreeRW(s);
        return 0;
    };
    return stream;
}

}  // namespace

// Negative sizes become 0 and any channel count but 3 becomes 4, so the buffer matches the stored
// fields: 2 x 3 RGB makes 18 zero bytes. The size is computed from members, which must therefore
// stay declared before pixels_.
Image::Image(int width, int height, int channels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      channels_(channels == 3 ? 3 : 4),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) *
                  static_cast<size_t>(channels_),
              0) {}

Color Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows follow each other without padding: in an RGB image 4 wide, pixel (1, 2) starts at byte
    // (2 * 4 + 1) * 3 = 27.
    const std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                              static_cast<size_t>(x)) *
                                                 static_cast<size_t>(channels_);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, channels_ == 4 ? p[3] / 255.f : 1.f};
}

void Image::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                        static_cast<size_t>(x)) *
                                           static_cast<size_t>(channels_);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    if (channels_ == 4) p[3] = ToByte(color.a);
}

std::optional<std::string> Image::EncodePng(std::string* error) const {
    if (Empty()) {
        if (error) *error = "the image is empty";
        return std::nullopt;
    }
    SurfacePtr surface = SurfaceOver(*this);
    std::string png;
    SDL_RWops* writer = surface ? StringWriter(png) : nullptr;
    // The final 1 makes SDL_image close the writer, and the close callback frees it, so it is not
    // freed here.
    if (!writer || IMG_SavePNG_RW(surface.get(), writer, 1) != 0) {
        if (error) *error = SdlError();
        return std::nullopt;
    }
    return png;
}

bool Image::SavePng(const std::filesystem::path& file, std::string* error) const {
    std::string reason;
    // Encoding ends before the file is touched, so a failed encode leaves an existing file as it
    // was.
    std::optional<std::string> png = EncodePng(&reason);
    if (!png) {
        if (error) *error = file.string() + ": unable to encode PNG: " + reason;
        return false;
    }
    return FileSystem::WriteAll(file, *png, error);
}

std::optional<Image> Image::Decode(std::string_view bytes, std::string* error) {
    SurfacePtr rgba = LoadSurface(bytes, 0, error);
    if (!rgba) return std::nullopt;
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    Image image = ImageFromRgbaSurface(rgba.get());
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace rotavo::platform
