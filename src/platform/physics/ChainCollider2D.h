#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace rotavo::platform {

// A line through the points that bodies slide along without catching on its corners. It is solid
// on one side only: the right-hand side walking from the first point to the last (draw ground
// from right to left, or a closed loop counter-clockwise to keep bodies outside). Mirroring keeps
// the solid side where it was drawn.
class ChainCollider2D final : public Collider2D {
public:
    void Reflect(Fields& fields) override;

    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

protected:
    ColliderGeometry Geometry() const override;

private:
    std::vector<Vector2> points_{{0.5f, 0.f}, {-0.5f, 0.f}};
    bool loop_ = false;
};

}  // namespace rotavo::platform
