#include "platform/render/PictureBand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/render/SpriteAtlas.h"

namespace rotavo::platform {

namespace {

using Rgba = std::array<float, 4>;

// A straight gradient stands in for rows whose colours stray from it by at most this much.
constexpr float TOLERANCE = 1.f;
// Cutting pays only when a good part of the picture fills flat.
constexpr int MIN_FLAT_SHARE = 4;  // one row in this many

const std::uint8_t* Row(const Image& rgba, int y) {
    return rgba.Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(rgba.Width()) * 4;
}

// The last column holds only the part of a pixel that the picture's edge reaches when its width
// is not whole at this scale: a row is one colour when the rest is, and that pixel is the same
// colour, partly covered (its colour a little off from unmixing its cover).
bool RowIsOneColour(const Image& rgba, int y) {
    const std::uint8_t* row = Row(rgba, y);
    int last = rgba.Width() - 1;
    for (int x = 1; x < last; ++x)
        if (std::memcmp(row, row + static_cast<size_t>(x) * 4, 4) != 0) return false;
    constexpr int EDGE_TOLERANCE = 4;
    const std::uint8_t* edge = row + static_cast<size_t>(last) * 4;
    for (int c = 0; c < 3; ++c)
        if (std::abs(edge[c] - row[c]) > EDGE_TOLERANCE) return false;
    return edge[3] <= row[3];
}

Rgba ColourOf(const Image& rgba, int y) {
    const std::uint8_t* p = Row(rgba, y);
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
            static_cast<float>(p[3])};
}

Color32 ToColor32(const Rgba& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); };
    return {byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
}

// Rows first..last (inclusive) lie on the straight gradient between the two.
bool OnOneGradient(const std::vector<Rgba>& colours, int first, int last) {
    for (int y = first + 1; y < last; ++y) {
        float t = static_cast<float>(y - first) / static_cast<float>(last - first);
        for (size_t c = 0; c < 4; ++c) {
            float expected = colours[first][c] + (colours[last][c] - colours[first][c]) * t;
            if (std::fabs(colours[y][c] - expected) > TOLERANCE) return false;
        }
    }
    return true;
}

bool RowsOpaque(const Image& rgba, int first, int end, int columns) {
    for (int y = first; y < end; ++y) {
        const std::uint8_t* row = Row(rgba, y);
        for (int x = 0; x < columns; ++x)
            if (row[static_cast<size_t>(x) * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

std::vector<PictureBand> FindPictureBands(const Image& rgba) {
    int w = rgba.Width(), h = rgba.Height();
    if (rgba.Channels() != 4 || (w <= SpriteAtlas::LARGEST && h <= SpriteAtlas::LARGEST)) return {};
    std::vector<bool> flat(static_cast<size_t>(h));
    std::vector<Rgba> colours(static_cast<size_t>(h));
    int flatRows = 0;
    std::vector<bool> oneColour(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        oneColour[static_cast<size_t>(y)] = RowIsOneColour(rgba, y);
        colours[static_cast<size_t>(y)] = ColourOf(rgba, y);
    }
    // Filtering mixes a row with its neighbours: a row beside one that is not flat is drawn from
    // the texture too, so the seam between bands looks as the whole picture would.
    for (int y = 0; y < h; ++y) {
        auto one = [&](int row) {
            return row < 0 || row >= h || oneColour[static_cast<size_t>(row)];
        };
        flat[static_cast<size_t>(y)] = one(y - 1) && one(y) && one(y + 1);
        flatRows += flat[static_cast<size_t>(y)] ? 1 : 0;
    }
    if (flatRows * MIN_FLAT_SHARE < h) return {};

    std::vector<PictureBand> bands;
    auto edge = [h](int row) { return static_cast<float>(row) / static_cast<float>(h); };
    int y = 0;
    while (y < h) {
        int end = y + 1;
        if (!flat[static_cast<size_t>(y)]) {
            while (end < h && !flat[static_cast<size_t>(end)]) ++end;
            bands.push_back({edge(y),
                             edge(end),
                             false,
                             RowsOpaque(rgba, y, end, w),
                             RowsOpaque(rgba, y, end, w - 1),
                             {},
                             {}});
        } else {
            while (end < h && flat[static_cast<size_t>(end)] && OnOneGradient(colours, y, end))
                ++end;
            // The vertex colours sit on the band's edges, half a row beyond its outer rows'
            // centres, where the gradient is sampled.
            const Rgba& first = colours[static_cast<size_t>(y)];
            const Rgba& last = colours[static_cast<size_t>(end - 1)];
            Rgba top = first, bottom = last;
            if (end - 1 > y) {
                float rows = static_cast<float>(end - 1 - y);
                for (size_t c = 0; c < 4; ++c) {
                    float halfStep = (last[c] - first[c]) / rows / 2.f;
                    top[c] -= halfStep;
                    bottom[c] += halfStep;
                }
            }
            bool opaque = first[3] == 255.f && last[3] == 255.f;
            bands.push_back(
                {edge(y), edge(end), true, opaque, opaque, ToColor32(top), ToColor32(bottom)});
        }
        y = end;
    }
    bands.back().bottom = 1.f;
    return bands;
}

}  // namespace rotavo::platform
