/*
 * Builds a chain of hinged segments, once, from this object's position to an anchor on body B. The
 * first copy of the template is measured to find how many segments fit; each one is then hinged to
 * the one before it, the first to body A and the last to body B as well. The bodies, the template
 * and the anchor must be in place before Start runs.
 */
#include "hazards/scenery/SimpleRope.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void SimpleRope::Reflect(Fields& fields) {
    fields.Field("connectedBodyA", connectedBodyA);
    fields.Field("connectedBodyB", connectedBodyB);
    fields.Field("segment", segment);
    fields.Field("connectedAnchor", connectedAnchor);
    fields.Property("segmentCount", [this] { return segmentCount_; });
}

void SimpleRope::SetAnchor(Vector3 pos) {
    // Stored as an offset from body B, so B at (2, 0) and a pos of (2, 1) give (0, 1). Build reads
    // it once; a later call does not move a finished rope.
    if (Rigidbody2D* b = connectedBodyB.Get()) connectedAnchor = pos - b->transform().Position();
}

void SimpleRope::Start() {
    Build();
}

void SimpleRope::Build() {
    Rigidbody2D* bodyA = connectedBodyA.Get();
    Rigidbody2D* bodyB = connectedBodyB.Get();
    const Template* source = segment.Get();
    if (!bodyA || !bodyB || !source) {
        Logger::Warning(gameObject().Name() + ": SimpleRope needs both bodies and a segment");
        return;
    }
    Vector3 start = transform().Position();
    Vector3 end = bodyB->transform().Position() + connectedAnchor;
    Vector3 toEnd = end - start;
    float length = toEnd.Length();
    if (length <= 0.f) return;
    // For a rope hanging straight down dir is (0, -1), so the angle is -90 + 90 = 0 and the
    // segments stand upright.
    Vector3 dir = toEnd / length;
    // Segments hang along the rope: their up axis points back to where it starts.
    float angle = std::atan2(dir.y, dir.x) * RAD2DEG + 90.f;
    Vector3 startLocal = transform().LocalPosition();

    Rigidbody2D* previous = nullptr;
    float h = 0.f;
    int count = 0;
    // The count is unknown until the first segment has been measured, so the first pass runs
    // regardless.
    for (int k = 0; k == 0 || k < count; ++k) {
        GameObject* made = Templates::Instantiate(*source, start, angle, &transform());
        if (!made) return;
        if (k == 0) {
            // The segment's length is its box, as scaled.
            const BoxCollider2D* box = made->GetComponent<BoxCollider2D>();
            h = box ? box->Size().y * made->transform().LocalScale().y : 0.f;
            // Rounded to whole segments, which are not stretched: a length of 5 with segments of
            // 0.8 gives 6.25, so 6. Under half a segment gives 0, and the measured copy is
            // removed.
            count = h > 0.f ? static_cast<int>(std::lround(length / h)) : 0;
            if (count <= 0) {
                Destroy(*made);
                return;
            }
        }
        // Each top meets the bottom of the one above.
        made->transform().SetPosition(start + dir * (h * (static_cast<float>(k) + 0.5f)));
        HingeJoint2D* hinge = made->GetComponent<HingeJoint2D>();
        if (!hinge) hinge = &made->AddComponent<HingeJoint2D>();
        // Anchors are in the segment's own units, so its scale is divided out: a box 2 high at
        // scale 0.5 has h = 1 and half = 1.
        float half = h * 0.5f / made->transform().LocalScale().y;
        // Left on, the joint would work out its own connected anchor in place of the ones set
        // below.
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetAnchor({0.f, half});
        if (k == 0) {
            // The local position serves as a point on body A, which holds only while this object
            // is a direct child of it.
            hinge->SetConnectedAnchor(startLocal.XY());
            hinge->SetConnectedBody(bodyA);
        } else {
            hinge->SetConnectedAnchor({0.f, -half});
            hinge->SetConnectedBody(previous);
        }
        previous = made->GetComponent<Rigidbody2D>();
        // In a rope of one segment this is also the first, and it carries both hinges.
        if (k == count - 1) {
            // The bottom segment also holds body B.
            HingeJoint2D& toB = made->AddComponent<HingeJoint2D>();
            float scaleX = bodyB->transform().LocalScale().x;
            toB.SetAutoConfigureConnectedAnchor(false);
            toB.SetAnchor({0.f, -half});
            // The offset is in world units, so B's scale is divided out: at scale 2, (1, 0)
            // becomes (0.5, 0). A zero scale counts as 1.
            toB.SetConnectedAnchor(connectedAnchor.XY() / (scaleX != 0.f ? scaleX : 1.f));
            toB.SetConnectedBody(bodyB);
        }
    }
    // Reached only by a complete rope; the early returns leave the count at 0.
    segmentCount_ = count;
}

}  // namespace rotavo
