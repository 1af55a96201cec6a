#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteRef.h"

namespace rotavo::platform {

// A band through points (ropes, beams, lightning), in world space or the object's space. Width
// and colour go from their start values at the first point to their end values at the last,
// by distance along the line; `sprite`, if set, is stretched along the whole line.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    SpriteRef sprite;

    void Reflect(Fields& fields) override;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points are placed at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    void Submit(DrawList& list) const override;
};

}  // namespace rotavo::platform
