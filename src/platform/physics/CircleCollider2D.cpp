/*
 * Describes a circle to the base collider; a new radius goes through Rebuild, which does nothing
 * while there is no host body to carry fixtures.
 */
#include "platform/physics/CircleCollider2D.h"

namespace rotavo::platform {

void CircleCollider2D::Reflect(Fields& fields) {
    Collider2D::Reflect(fields);
    fields.Field("radius", radius_, Range::DISTANCE);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

ColliderGeometry CircleCollider2D::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Circle;
    geometry.center = Offset();
    geometry.radius = radius_;
    return geometry;
}

}  // namespace rotavo::platform
