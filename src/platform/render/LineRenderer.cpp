/*
 * Turns a row of points into a band for the draw list. Submit brings the points into world space,
 * measures the distance along them, derives a width and colour for each from that distance, and
 * leaves the triangles to AddStrip. Its working arrays are rebuilt on each call, so edits to the
 * public fields show at the next one.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/StripGeometry.h"

namespace rotavo::platform {

void LineRenderer::Reflect(Fields& fields) {
    Renderer::Reflect(fields);
    fields.Field("positions", positions, Range::WORLD);
    fields.Field("useWorldSpace", useWorldSpace);
    fields.Field("loop", loop);
    fields.Field("startWidth", startWidth, Range::DISTANCE);
    fields.Field("endWidth", endWidth, Range::DISTANCE);
    fields.Field("startColor", startColor);
    fields.Field("endColor", endColor);
    fields.Field("sprite", sprite);
}

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::Submit(DrawList& list) const {
    if (positions.size() < 2) return;
    const Affine2D& toWorld = transform().LocalToWorld();
    std::vector<Vector2> world;
    world.reserve(positions.size());
    for (const Vector3& p : positions)
        world.push_back(useWorldSpace ? p.XY() : toWorld.Apply(p.XY()));
    std::vector<float> along(world.size(), 0.f);
    // Running length: points at x = 0, 1 and 4 give 0, 1 and 4, so t below is 0, 0.25 and 1,
    // however unevenly they are spaced. The closing stretch of a loop is not counted.
    for (size_t i = 1; i < world.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(world[i - 1], world[i]);
    float total = along.back();
    Color tint = MaterialTint();
    std::vector<StripPoint> points;
    points.reserve(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        // With all points in one place the total is 0; t then stays 0 instead of dividing by it.
        float t = total > 0.f ? along[i] / total : 0.f;
        points.push_back({world[i], Mathf::LerpUnclamped(startWidth, endWidth, t),
                          Modulate(Color::Lerp(startColor, endColor, t), tint)});
    }
    SpriteImage image;  // none: flat
    if (const auto& picture = sprite.Get())
        image = list.Device().SpriteTexture(*picture, 1.f, false);
    AddStrip(list, Key(), image, points, loop);
}

}  // namespace rotavo::platform
