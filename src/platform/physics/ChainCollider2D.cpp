/*
 * Hands a line of points to the base collider, whose Rebuild asks for them again when the points
 * or the loop flag change.
 */
#include "platform/physics/ChainCollider2D.h"

namespace rotavo::platform {

void ChainCollider2D::Reflect(Fields& fields) {
    Collider2D::Reflect(fields);
    fields.Field("points", points_, Range::WORLD);
    fields.Field("loop", loop_);
}

void ChainCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

void ChainCollider2D::SetLoop(bool loop) {
    loop_ = loop;
    Rebuild();
}

ColliderGeometry ChainCollider2D::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Chain;
    geometry.loop = loop_;
    // The order is kept, as the solid side depends on it.
    for (Vector2 p : points_) geometry.points.push_back(p + Offset());
    return geometry;
}

}  // namespace rotavo::platform
