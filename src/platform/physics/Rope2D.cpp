/*
 * Lays copies of a segment template along the line between two points, hinges each one to the one
 * before, and on request ties the ends to the objects at those points. Create adds the component
 * and runs Build, which fills the segment list that everything else reads. When a segment breaks,
 * it first marks itself and then calls Break here, which releases the joints on it and those
 * leading to it. UpdateLines works out the unbroken runs from the segments' flags and redraws one
 * band for each, after a build, after a break and on each late update.
 */
#include "platform/physics/Rope2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/RopeSegment2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo::platform {

// Stops holding at once; the component goes at the end of the frame.
static void Release(Joint2D& joint) {
    joint.SetEnabled(false);
    Destroy(joint);
}

void Rope2D::Reflect(Fields& fields) {
    fields.Property("segmentCount", [this] { return SegmentCount(); });
}

// Measures in world units along the segment's own x axis. The scale is taken without its sign, so
// a mirrored segment still gets a positive length: a sprite drawn 2 wide at scale -0.5 gives 1. A
// sprite without width falls through to the box; 0 means no length was found, and Build then
// refuses the template.
float Rope2D::SegmentLength(const GameObject& segment) {
    float scale = std::abs(segment.transform().LossyScale().x);
    if (const SpriteRenderer* sprite = segment.GetComponent<SpriteRenderer>()) {
        float width = sprite->DrawnSize().x;
        if (width > 0.f) return width * scale;
    }
    if (const BoxCollider2D* box = segment.GetComponent<BoxCollider2D>())
        return box->Size().x * scale;
    return 0.f;
}

Rope2D* Rope2D::Create(GameObject& container, const Template& segment, Transform& pointA,
                       Transform& pointB, const RopeSettings& settings) {
    Rope2D& rope = container.AddComponent<Rope2D>();
    rope.settings_ = settings;
    rope.Build(segment, pointA, pointB);
    // Build reports failure only by leaving the list empty. The component is then removed again,
    // while the container stays.
    if (rope.segments_.empty()) {
        Destroy(rope);
        return nullptr;
    }
    return &rope;
}

void Rope2D::Build(const Template& segment, Transform& pointA, Transform& pointB) {
    Vector2 a = pointA.Position().XY();
    Vector2 b = pointB.Position().XY();
    float length = Vector2::Distance(a, b);
    // Coinciding points would divide by zero here, so they get an arbitrary direction; the length
    // check below turns them down.
    Vector2 dir = length > 0.f ? (b - a) / length : Vector2{1.f, 0.f};
    float angle = std::atan2(dir.y, dir.x) * RAD2DEG;
    // The first segment is made before the count is known: it tells the segments' length.
    GameObject* first =
        Templates::Instantiate(segment, Vector3{a.x, a.y, 0.f}, angle, &transform());
    float segmentLength = first ? SegmentLength(*first) : 0.f;
    if (segmentLength <= 0.f || length <= 0.f) {
        Logger::Warning(gameObject().Name() + ": rope segment \"" + segment.AssetPath() +
                        "\" has no length, or the rope's two points coincide; no rope made");
        // The measuring segment already exists in the scene, so a refused rope has to take it away
        // again.
        if (first) Destroy(*first);
        return;
    }
    // The count is rounded down and the step then stretched so the segments fill the distance
    // exactly. For a length of 9.6 and segments of 1, 9.6 / 0.95 = 10.1 gives 10 segments, 0.96
    // apart. A distance shorter than one segment still gets one.
    int count = std::max(1, static_cast<int>(length / (segmentLength * (1.f - SEGMENT_OVERLAP))));
    float step = length / static_cast<float>(count);

    Rigidbody2D* previous = nullptr;
    for (int k = 0; k < count; ++k) {
        // Centres lie half a step in from each boundary: with a step of 0.96, segment 0 is centred
        // 0.48 from A and segment 1 at 1.44.
        Vector2 center = a + dir * (step * (static_cast<float>(k) + 0.5f));
        GameObject* made = k == 0
                               ? first
                               : Templates::Instantiate(segment, Vector3{center.x, center.y, 0.f},
                                                        angle, &transform());
        // If a copy can't be made, the rope keeps the segments built so far.
        if (!made) break;
        // The first segment was created at A itself and moves to its centre only here. This must
        // come before the hinge anchor is worked out, as that is converted through the segment's
        // transform.
        made->transform().SetPosition({center.x, center.y, 0.f});
        made->SetName(made->Name() + " " + std::to_string(k));
        made->SetTag(SEGMENT_TAG);
        // The rope makes its own joints; any the template brings would pin the segment.
        for (Joint2D* joint : made->GetComponents<Joint2D>()) Release(*joint);
        Rigidbody2D* body = made->GetComponent<Rigidbody2D>();
        // Hinges and end ties connect bodies, so a template without one gets one.
        if (!body) body = &made->AddComponent<Rigidbody2D>();
        RopeSegment2D& link = made->AddComponent<RopeSegment2D>();
        link.rope_ = this;
        link.index_ = k;
        segments_.emplace_back(&link);
        if (previous) {
            // The hinge sits on the later segment and points back at the earlier one. Break relies
            // on this: a segment's own joints cover only one side, and the other side is found by
            // searching for joints connected to its body.
            HingeJoint2D& hinge = made->AddComponent<HingeJoint2D>();
            // The hinge goes on the boundary between the two segments, not at a centre: with a
            // step of 0.96, segments 0 and 1 meet 0.96 from A.
            Vector2 joint = a + dir * (step * static_cast<float>(k));
            hinge.SetAnchor(made->transform().InverseTransformPoint({joint.x, joint.y, 0.f}).XY());
            hinge.SetConnectedBody(previous);
        }
        bool last = k == count - 1;
        if ((k == 0 && settings_.lockFirstSegment) || (last && settings_.lockLastSegment))
            body->SetBodyType(RigidbodyType2D::Kinematic);
        // Hidden segments still take part in the physics; the flag only keeps them out of the runs
        // that the line is drawn through.
        link.hidden_ = settings_.hideEndSegments && (k == 0 || last);
        if (link.hidden_ || settings_.drawAsLine)
            for (Renderer* renderer : made->GetComponentsInChildren<Renderer>())
                renderer->SetEnabled(false);
        previous = body;
    }
    if (segments_.empty()) return;
    if (settings_.connectToA) Connect(pointA, *segments_.front(), a);
    if (settings_.connectToB) Connect(pointB, *segments_.back(), b);
    UpdateLines();
}

// Ties the holder's body to the end segment at endPoint, which is converted into the local space
// of both so that the two anchors start at the same world position.
void Rope2D::Connect(Transform& point, RopeSegment2D& end, Vector2 endPoint) {
    GameObject& holder = point.gameObject();
    if (!holder.GetComponent<Rigidbody2D>())
        holder.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    DistanceJoint2D* tie = nullptr;
    // Only a distance joint without a connected body is taken over, the last one if there are
    // several. One already tied to something else keeps its tie, and a new joint is added instead.
    for (DistanceJoint2D* joint : holder.GetComponents<DistanceJoint2D>())
        if (!joint->ConnectedBody()) tie = joint;
    if (!tie) tie = &holder.AddComponent<DistanceJoint2D>();
    tie->SetMaxDistanceOnly(true);
    // The connected anchor is set by hand below, so the joint must not choose its own.
    tie->SetAutoConfigureConnectedAnchor(false);
    tie->SetAnchor(point.InverseTransformPoint({endPoint.x, endPoint.y, 0.f}).XY());
    tie->SetConnectedAnchor(
        end.transform().InverseTransformPoint({endPoint.x, endPoint.y, 0.f}).XY());
    // With only a maximum distance in force, a maximum of 0 keeps the two anchors together.
    tie->SetDistance(0.f);
    tie->SetConnectedBody(end.GetComponent<Rigidbody2D>());
    // Remembered so that Break can find this joint, which lives on the holder and not on a
    // segment.
    points_.emplace_back(&holder);
}

RopeSegment2D* Rope2D::Segment(int index) const {
    if (index < 0 || index >= SegmentCount()) return nullptr;
    return segments_[static_cast<size_t>(index)].Get();
}

// Expects the segment to be marked as broken already, since the redraw at the end reads that flag.
// Breaking segment 2 releases its own hinge to segment 1, then segment 3's hinge to it, then any
// joint on a connected holder that leads to its body. The holders' other joints stay.
void Rope2D::Break(RopeSegment2D& segment) {
    Rigidbody2D* body = segment.GetComponent<Rigidbody2D>();
    for (Joint2D* joint : segment.gameObject().GetComponents<Joint2D>()) Release(*joint);
    auto letGo = [body](GameObject& holder) {
        for (Joint2D* joint : holder.GetComponents<Joint2D>())
            if (body && joint->ConnectedBody() == body) Release(*joint);
    };
    for (const Ref<RopeSegment2D>& other : segments_)
        if (RopeSegment2D* link = other.Get()) letGo(link->gameObject());
    for (const Ref<GameObject>& point : points_)
        if (GameObject* holder = point.Get()) letGo(*holder);
    // A locked piece that lost its rope falls with the rest.
    if (body) body->SetBodyType(RigidbodyType2D::Dynamic);
    // Redrawn at once, so the gap doesn't wait for the next late update.
    UpdateLines();
}

// A broken or destroyed segment ends the current run and belongs to none: with 2 broken out of 0
// to 4, the runs are {0, 1} and {3, 4}. A hidden segment is left out without ending the run.
// Returned runs are never empty, so callers may use front() and back(); if nothing is left to
// draw, the list itself is empty.
std::vector<std::vector<RopeSegment2D*>> Rope2D::IntactRuns() const {
    std::vector<std::vector<RopeSegment2D*>> runs(1);
    for (const Ref<RopeSegment2D>& ref : segments_) {
        RopeSegment2D* link = ref.Get();
        if (!link || link->broken_) {
            // Opens a new run only if the current one has members, so several broken segments in a
            // row don't leave empty runs between them.
            if (!runs.back().empty()) runs.emplace_back();
            continue;
        }
        if (!link->hidden_) runs.back().push_back(link);
    }
    if (runs.back().empty()) runs.pop_back();
    return runs;
}

void Rope2D::LateUpdate() {
    UpdateLines();
}

void Rope2D::UpdateLines() {
    if (!settings_.drawAsLine) return;
    std::vector<std::vector<RopeSegment2D*>> runs = IntactRuns();
    // One band per run, so a cut rope shows its gap.
    while (lines_.size() < runs.size()) {
        GameObject& holder = GameObject::Create("Rope Line", &transform());
        LineRenderer& line = holder.AddComponent<LineRenderer>();
        line.SetWidth(settings_.lineWidth);
        if (settings_.lineMaterial) line.SetSharedMaterial(settings_.lineMaterial);
        lines_.emplace_back(&line);
    }
    // Goes over the lines, not the runs: lines are kept when the runs become fewer, and a surplus
    // one is given no points, which clears its old band.
    for (size_t i = 0; i < lines_.size(); ++i) {
        LineRenderer* line = lines_[i].Get();
        if (!line) continue;
        std::vector<Vector3> points;
        if (i < runs.size()) {
            const std::vector<RopeSegment2D*>& run = runs[i];
            // From the near end of the first segment to the far end of the last.
            float half = SegmentLength(run.front()->gameObject()) * 0.5f;
            // TransformPoint applies the scale again, so the world half length is divided by it
            // first: a half of 0.5 at scale 2 becomes 0.25 locally and 0.5 in the world. The lower
            // bound avoids dividing by a zero scale.
            points.push_back(run.front()->transform().TransformPoint(
                {-half / std::max(1e-6f, std::abs(run.front()->transform().LossyScale().x)), 0.f,
                 0.f}));
            // The centres go between the two outer ends, so a run of three segments gives five
            // points.
            for (RopeSegment2D* link : run) points.push_back(link->transform().Position());
            const Transform& tail = run.back()->transform();
            points.push_back(tail.TransformPoint(
                {half / std::max(1e-6f, std::abs(tail.LossyScale().x)), 0.f, 0.f}));
        }
        line->SetPositions(std::move(points));
    }
}

}  // namespace rotavo::platform
