#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace rotavo::platform::ui {

// One piece of a picture drawn with a texture offset: where it goes in the element's rectangle
// and the part of the picture it shows (0..1 from the picture's top-left).
struct ImagePiece {
    Rect area;
    Vector2 uvMin;
    Vector2 uvMax;
};

// The pieces that draw the part `uvMin`..`uvMax` of a repeating picture over `area`, shifted by
// `offset` (in picture widths and heights; the picture's top-left is sampled from there). An
// offset that wraps past the picture's edge splits the area in two on that axis, so there are
// one to four pieces, which cover the area exactly once. Works on atlas cells as well as whole
// textures, since no piece ever samples across the picture's edge.
std::vector<ImagePiece> OffsetPieces(Rect area, Vector2 uvMin, Vector2 uvMax, Vector2 offset);

}  // namespace rotavo::platform::ui
