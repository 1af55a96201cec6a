#pragma once

#include <deque>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

namespace rotavo::platform {

// A band left behind by the moving object: a point is laid whenever the object has moved
// minVertexDistance, and each lives `time` seconds (scaled time). Width and colour go from their
// start values at the object to their end values at the oldest point.
class TrailRenderer : public Renderer {
public:
    float time = 1.f;
    float startWidth = 0.1f;
    float endWidth = 0.f;
    Color startColor = Color::White();
    Color endColor{1.f, 1.f, 1.f, 0.f};
    float minVertexDistance = 0.1f;
    // Off: no new points; the trail left so far fades away.
    bool emitting = true;
    SpriteRef sprite;

    void Reflect(Fields& fields) override;
    void LateUpdate() override;

    void Clear() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }

    void Submit(DrawList& list) const override;

private:
    struct Point {
        Vector2 position;
        double born;
    };
    void DropExpired(double now);

    std::deque<Point> points_;
};

}  // namespace rotavo::platform
