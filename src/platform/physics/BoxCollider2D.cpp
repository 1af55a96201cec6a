/*
 * Gives the base collider the corners of a rectangle, and has it rebuild its fixtures when the
 * size changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace rotavo::platform {

void BoxCollider2D::Reflect(Fields& fields) {
    Collider2D::Reflect(fields);
    fields.Field("size", size_, Range::DISTANCE);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    Rebuild();
}

ColliderGeometry BoxCollider2D::Geometry() const {
    Vector2 h = size_ * 0.5f, c = Offset();
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Polygon;
    // Counter-clockwise from the lower left: size (2, 1) without offset starts at (-1, -0.5).
    geometry.points = {c + Vector2{-h.x, -h.y}, c + Vector2{h.x, -h.y}, c + Vector2{h.x, h.y},
                       c + Vector2{-h.x, h.y}};
    return geometry;
}

}  // namespace rotavo::platform
