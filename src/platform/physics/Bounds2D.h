/*
 * A box kept as its centre and full size, with the corners computed on demand.
 */
#pragma once

#include "platform/engine/Math.h"

namespace rotavo::platform {

// An axis-aligned box in world space.
struct Bounds2D {
    Vector2 center;
    Vector2 size;

    Vector2 Extents() const { return size * 0.5f; }
    Vector2 Min() const { return center - Extents(); }
    Vector2 Max() const { return center + Extents(); }
    // Edges count as inside.
    bool Contains(Vector2 p) const {
        Vector2 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // Corners (0, 0) and (4, 2) give centre (2, 1), size (4, 2).
    static Bounds2D FromMinMax(Vector2 lo, Vector2 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
};

}  // namespace rotavo::platform
