#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace rotavo::platform {

// The outline a collider describes in its object's own space (before scale and mirroring).
struct ColliderGeometry {
    enum class Kind {
        Circle,   // center and radius
        Polygon,  // a closed outline, convex or not, either winding
        Edges,    // an open line, solid from both sides
        Chain,    // a one-sided line (closed when loop is set), smooth to slide along
    };

    Kind kind = Kind::Polygon;
    Vector2 center;
    float radius = 0.f;
    std::vector<Vector2> points;
    bool loop = false;
};

}  // namespace rotavo::platform
