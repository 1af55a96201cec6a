#pragma once

#include "platform/physics/Collider2D.h"

namespace rotavo::platform {

// A circle around the offset; under uneven scale it takes the larger scale and stays round.
class CircleCollider2D final : public Collider2D {
public:
    void Reflect(Fields& fields) override;

    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ColliderGeometry Geometry() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace rotavo::platform
