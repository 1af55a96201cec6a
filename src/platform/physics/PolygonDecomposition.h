#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace rotavo::platform {

// Splits simple polygons into convex pieces small enough for the physics engine.
class PolygonDecomposition {
public:
    using Outline = std::vector<Vector2>;

    // Points closer than this are one point.
    static constexpr float WELD_DISTANCE = 0.0025f;

    // Counter-clockwise convex pieces of at most maxCorners corners covering the polygon (either
    // winding). Empty when the outline is degenerate or crosses itself.
    static std::vector<Outline> ConvexPieces(Outline polygon, int maxCorners);

    // Twice the signed area: positive for counter-clockwise outlines.
    static float SignedArea2(const Outline& polygon);
    static bool IsConvex(const Outline& polygon);
    // Two sides that are not neighbours meet.
    static bool CrossesItself(const Outline& polygon);
    // Drops repeated and collinear corners.
    static Outline Simplified(const Outline& polygon);
};

}  // namespace rotavo::platform
