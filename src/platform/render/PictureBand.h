#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

namespace rotavo::platform {

// A horizontal band of a large picture. Rows of one colour across (a sky, deep water) fill far
// cheaper as coloured geometry without a texture than sampled from one, so runs of them become
// flat bands, a gradient from the colour of their top edge to that of their bottom; the rows
// between are drawn from the picture's texture.
struct PictureBand {
    // Over the picture, 0..1 from its top.
    float top = 0.f;
    float bottom = 1.f;
    bool flat = false;
    // Every pixel of the band is fully opaque.
    bool opaque = false;
    // As opaque, but for the last column, which may hold a part-covered edge: the band hides
    // what is behind it but for its right edge.
    bool solid = false;
    // Flat bands: the colours at their top and bottom edges.
    Color32 topColor;
    Color32 bottomColor;
};

// The bands of an RGBA picture from top to bottom, or none when the picture is small enough for
// the sprite atlas or too few of its rows are flat to be worth cutting.
std::vector<PictureBand> FindPictureBands(const Image& rgba);

}  // namespace rotavo::platform
