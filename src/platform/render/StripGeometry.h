#pragma once

#include <vector>

#include "platform/render/DrawList.h"

namespace rotavo::platform {

// One point of a band drawn through points (lines, trails): where it is, how wide the band is
// there and its colour.
struct StripPoint {
    Vector2 position;
    float width;
    Color color;
};

// Adds a band through the points as one item: mitred corners (limited at sharp turns), the
// texture stretched once along the band's length (u) and across it (v). Closed bands join the
// last point to the first.
void AddStrip(DrawList& list, const SortKey& key, const SpriteImage& image,
              const std::vector<StripPoint>& points, bool closed);

}  // namespace rotavo::platform
