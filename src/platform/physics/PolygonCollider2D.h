#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace rotavo::platform {

// A closed outline of any shape that does not cross itself, in either winding; it is split
// into convex parts for the simulation.
class PolygonCollider2D final : public Collider2D {
public:
    void Reflect(Fields& fields) override;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    ColliderGeometry Geometry() const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.f, 0.5f}};
};

}  // namespace rotavo::platform
