/*
 * Adds the collider's offset to each outline corner when the geometry is asked for, and rebuilds
 * right after new points are stored so the shape follows them.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace rotavo::platform {

void PolygonCollider2D::Reflect(Fields& fields) {
    Collider2D::Reflect(fields);
    fields.Field("points", points_, Range::WORLD);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

ColliderGeometry PolygonCollider2D::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Polygon;
    for (Vector2 p : points_) geometry.points.push_back(p + Offset());
    return geometry;
}

}  // namespace rotavo::platform
