#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace rotavo::platform {

// An open line through the points, solid from both sides (ground curves, thin walls).
class EdgeCollider2D final : public Collider2D {
public:
    void Reflect(Fields& fields) override;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    ColliderGeometry Geometry() const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
};

}  // namespace rotavo::platform
