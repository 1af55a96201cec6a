#pragma once

#include "platform/physics/Collider2D.h"

namespace rotavo::platform {

// A rectangle of the given size around the offset.
class BoxCollider2D final : public Collider2D {
public:
    void Reflect(Fields& fields) override;

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    ColliderGeometry Geometry() const override;

private:
    Vector2 size_{1.f, 1.f};
};

}  // namespace rotavo::platform
