#include "platform/ui/ImageOffset.h"

#include <cmath>

namespace rotavo::platform::ui {

namespace {

// A stretch of one axis: `start`..`start + length` of the area, showing `uvMin`..`uvMax`.
struct Span {
    float start;
    float length;
    float uvMin;
    float uvMax;
};

// Splits `uvMin`..`uvMax` shifted by `offset` where it crosses the picture's edge. The area's
// stretch runs from `start` along `length`, in the same direction as the picture's coordinate.
int SplitAxis(float start, float length, float uvMin, float uvMax, float offset, Span out[2]) {
    float shift = offset - std::floor(offset);
    float from = uvMin + shift;
    if (from >= 1.f) from -= 1.f;
    float span = uvMax - uvMin;
    float to = from + span;
    if (to <= 1.f || span <= 0.f) {
        out[0] = {start, length, from, to};
        return 1;
    }
    float before = (1.f - from) / span;  // the share of the area up to the picture's edge
    out[0] = {start, length * before, from, 1.f};
    out[1] = {start + length * before, length * (1.f - before), 0.f, to - 1.f};
    return 2;
}

}  // namespace

std::vector<ImagePiece> OffsetPieces(Rect area, Vector2 uvMin, Vector2 uvMax, Vector2 offset) {
    Span across[2], down[2];
    int columns = SplitAxis(area.x, area.width, uvMin.x, uvMax.x, offset.x, across);
    // The picture's v runs down from its top while the area's y runs up: walk down from the top.
    int rows = SplitAxis(area.y + area.height, -area.height, uvMin.y, uvMax.y, offset.y, down);
    std::vector<ImagePiece> pieces;
    pieces.reserve(static_cast<size_t>(columns * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const Span& x = across[c];
            const Span& y = down[r];
            pieces.push_back({{x.start, y.start + y.length, x.length, -y.length},
                              {x.uvMin, y.uvMin},
                              {x.uvMax, y.uvMax}});
        }
    return pieces;
}

}  // namespace rotavo::platform::ui
