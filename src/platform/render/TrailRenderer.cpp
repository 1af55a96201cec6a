/*
 * Records where the object has been and draws that path as a band that narrows and fades with age.
 * LateUpdate drops old points at the front and adds new ones at the back, which keeps the queue in
 * order of age. Submit changes nothing: it works out each point's width and colour from its age
 * and passes the band to AddStrip.
 */
#include "platform/render/TrailRenderer.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/StripGeometry.h"

namespace rotavo::platform {

void TrailRenderer::Reflect(Fields& fields) {
    Renderer::Reflect(fields);
    fields.Field("time", time, Range::SECONDS);
    fields.Field("startWidth", startWidth, Range::DISTANCE);
    fields.Field("endWidth", endWidth, Range::DISTANCE);
    fields.Field("startColor", startColor);
    fields.Field("endColor", endColor);
    fields.Field("minVertexDistance", minVertexDistance, Range::DISTANCE);
    fields.Field("emitting", emitting);
    fields.Field("sprite", sprite);
}

void TrailRenderer::DropExpired(double now) {
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    double now = Time::Elapsed();
    DropExpired(now);
    // Comes after DropExpired, so an existing trail keeps shrinking while no points are added.
    if (!emitting) return;
    Vector2 here = transform().Position().XY();
    // Measures from the last point laid, not from the last frame, so slow movement adds up: at
    // 0.1, straight steps of 0.04 lay a point on the third.
    if (points_.empty() || Vector2::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

void TrailRenderer::Submit(DrawList& list) const {
    // A time of zero would also make the division below invalid.
    if (points_.empty() || time <= 0.f) return;
    double now = Time::Elapsed();
    Color tint = MaterialTint();
    auto at = [&](Vector2 position, double born) {
        // Age as a share of the lifetime: with time 2, a point laid 0.5 seconds ago gets 0.25. The
        // clamp matters because the width is interpolated without one.
        float t = Mathf::Clamp01(static_cast<float>((now - born) / time));
        return StripPoint{position, Mathf::LerpUnclamped(startWidth, endWidth, t),
                          Modulate(Color::Lerp(startColor, endColor, t), tint)};
    };
    // Oldest first; while emitting the band reaches all the way to the object.
    std::vector<StripPoint> strip;
    strip.reserve(points_.size() + 1);
    for (const Point& p : points_) strip.push_back(at(p.position, p.born));
    // Born now, so its share is 0 and it gets the start width and colour.
    if (emitting) strip.push_back(at(transform().Position().XY(), now));
    SpriteImage image;  // none: flat
    if (const auto& picture = sprite.Get())
        image = list.Device().SpriteTexture(*picture, 1.f, false);
    AddStrip(list, Key(), image, strip, false);
}

}  // namespace rotavo::platform
