#pragma once

#include <optional>
#include <string_view>

namespace rotavo::platform {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// An SVG document's size in pixels, read from the width, height and viewBox of its <svg> tag
// without decoding the picture: the size the rasterizer gives it at scale 1. Nothing when the
// tag is missing or its size is not plain pixels (units, percentages), where only decoding can
// tell.
std::optional<PixelSize> ReadSvgSize(std::string_view document);

}  // namespace rotavo::platform
