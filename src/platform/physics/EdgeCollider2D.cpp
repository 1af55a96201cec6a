/*
 * Turns its points, shifted by the collider's offset, into edge geometry and rebuilds when they
 * are replaced.
 */
#include "platform/physics/EdgeCollider2D.h"

namespace rotavo::platform {

void EdgeCollider2D::Reflect(Fields& fields) {
    Collider2D::Reflect(fields);
    fields.Field("points", points_, Range::WORLD);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

ColliderGeometry EdgeCollider2D::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Edges;
    // With offset (1, 0) the default ends become (0.5, 0) and (1.5, 0).
    for (Vector2 p : points_) geometry.points.push_back(p + Offset());
    return geometry;
}

}  // namespace rotavo::platform
