#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class EdgeCollider2D;
}

// A piecewise cubic Bezier curve through anchor points, kept in its object's local space. Each
// anchor has two handles relative to it: the first leads into the anchor, the second out of it,
// and a connected anchor's second handle mirrors its first. Fractions run from 0 at the first
// anchor to 1 at the last, each segment taking an equal share.
class BezierCurve : public platform::Component {
public:
    struct Anchor {
        platform::Vector3 position;  // local
        platform::Vector3 handle1;
        platform::Vector3 handle2;
        bool connected = true;
    };

    // Points per segment when the curve is sampled (its collider, its mesh).
    int resolution = 20;

    void Reflect(platform::Fields& fields) override;

    // Appends an anchor at a world position and returns its index.
    int AddPointAt(platform::Vector3 worldPosition);
    // Sets the handle leading into the anchor; a connected anchor's other handle mirrors it.
    void SetHandle1(int index, platform::Vector3 handle);
    const std::vector<Anchor>& Anchors() const { return anchors_; }
    int PointCount() const { return static_cast<int>(anchors_.size()); }

    // World point and world derivative at fraction t of the whole curve (clamped to 0..1). A
    // curve of one anchor is that point with no derivative; an empty one is the object's origin.
    platform::Vector3 GetPointAt(float t) const;
    platform::Vector3 GetDerivativeAt(float t) const;
    // Local point at parameter u (0..1) of the segment from anchor `a` to anchor `b`.
    static platform::Vector3 GetPoint(const Anchor& a, const Anchor& b, float u);
    static platform::Vector3 GetDerivative(const Anchor& a, const Anchor& b, float u);

    // Lays the edge collider along the curve, `resolution` straight pieces a segment.
    void FitCollider(platform::EdgeCollider2D& collider) const;

private:
    // The segment holding fraction t and the parameter inside it.
    int Segment(float t, float& u) const;

    std::vector<Anchor> anchors_;
};

}  // namespace rotavo
