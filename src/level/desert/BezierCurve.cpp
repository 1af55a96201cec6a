/*
 * Stores anchors in local space and evaluates the cubic between neighbouring anchors as a point or
 * a derivative. The queries by fraction go through Segment, which turns a fraction of the whole
 * curve into a segment and a parameter inside it, and then convert the result to world space.
 * FitCollider samples the same segments but stays in local space.
 */
#include "level/desert/BezierCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Fields.h"
#include "platform/engine/Transform.h"
#include "platform/physics/EdgeCollider2D.h"

namespace rotavo {

using namespace platform;

void BezierCurve::Reflect(Fields& fields) {
    fields.Field("resolution", resolution, Range{1, 1000});
}

int BezierCurve::AddPointAt(Vector3 worldPosition) {
    anchors_.push_back({transform().InverseTransformPoint(worldPosition), {}, {}, true});
    return PointCount() - 1;
}

void BezierCurve::SetHandle1(int index, Vector3 handle) {
    Anchor& anchor = anchors_.at(static_cast<size_t>(index));
    anchor.handle1 = handle;
    // Both handles are offsets from the anchor, so negating one keeps the direction continuous
    // through the joint.
    if (anchor.connected) anchor.handle2 = handle * -1.f;
}

Vector3 BezierCurve::GetPoint(const Anchor& a, const Anchor& b, float u) {
    Vector3 p0 = a.position, p1 = a.position + a.handle2, p2 = b.position + b.handle1,
            p3 = b.position;
    float v = 1.f - u;
    return p0 * (v * v * v) + p1 * (3.f * v * v * u) + p2 * (3.f * v * u * u) + p3 * (u * u * u);
}

Vector3 BezierCurve::GetDerivative(const Anchor& a, const Anchor& b, float u) {
    Vector3 p0 = a.position, p1 = a.position + a.handle2, p2 = b.position + b.handle1,
            p3 = b.position;
    float v = 1.f - u;
    return (p1 - p0) * (3.f * v * v) + (p2 - p1) * (6.f * v * u) + (p3 - p2) * (3.f * u * u);
}

int BezierCurve::Segment(float t, float& u) const {
    int segments = PointCount() - 1;
    float scaled = std::clamp(t, 0.f, 1.f) * static_cast<float>(segments);
    // The cap keeps t = 1 in the last segment: with 4 anchors, t = 1 scales to 3 and becomes
    // segment 2 with u = 1, while t = 0.5 scales to 1.5, segment 1 with u = 0.5. Callers must make
    // sure there are at least two anchors.
    int segment = std::min(static_cast<int>(std::floor(scaled)), segments - 1);
    u = scaled - static_cast<float>(segment);
    return segment;
}

Vector3 BezierCurve::GetPointAt(float t) const {
    if (anchors_.empty()) return transform().Position();
    if (anchors_.size() == 1) return transform().TransformPoint(anchors_[0].position);
    float u = 0.f;
    int segment = Segment(t, u);
    return transform().TransformPoint(GetPoint(anchors_[segment], anchors_[segment + 1], u));
}

Vector3 BezierCurve::GetDerivativeAt(float t) const {
    if (anchors_.size() < 2) return {};
    float u = 0.f;
    int segment = Segment(t, u);
    // This is the derivative by u within the segment, not by t, so use its direction and not its
    // length as a speed along the whole curve.
    Vector3 local = GetDerivative(anchors_[segment], anchors_[segment + 1], u);
    Vector2 world = transform().TransformVector(local.XY());
    return {world.x, world.y, 0.f};
}

void BezierCurve::FitCollider(EdgeCollider2D& collider) const {
    std::vector<Vector2> points;
    if (anchors_.size() >= 2) {
        points.push_back(anchors_.front().position.XY());
        // Steps start at 1 because step 0 would repeat the previous segment's end; 3 segments at
        // resolution 20 give 61 points.
        for (size_t i = 0; i + 1 < anchors_.size(); ++i)
            for (int step = 1; step <= resolution; ++step)
                points.push_back(GetPoint(anchors_[i], anchors_[i + 1],
                                          static_cast<float>(step) / static_cast<float>(resolution))
                                     .XY());
    }
    // The curve's object carries the collider, so its local points are the collider's.
    collider.SetPoints(std::move(points));
}

}  // namespace rotavo
