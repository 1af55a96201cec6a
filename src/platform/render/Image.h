#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo::platform {

// Pixels in memory: 8 bits a channel, RGB (3 channels) or RGBA (4), rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, int channels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    bool Empty() const { return pixels_.empty(); }

    // Channels 0..1 (alpha 1 for RGB images); the row counts from the top.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // PNG of the image's own channel count (an RGB image makes an 8-bit RGB PNG).
    std::optional<std::string> EncodePng(std::string* error = nullptr) const;
    // Written whole through a temporary file, so a crash never leaves half a picture.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    // PNG, or any format SDL_image reads, as RGBA; nothing (and the reason) when damaged.
    static std::optional<Image> Decode(std::string_view bytes, std::string* error = nullptr);

private:
    int width_ = 0;
    int height_ = 0;
    int channels_ = 4;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace rotavo::platform
