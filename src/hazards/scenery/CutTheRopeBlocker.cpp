/*
 * Strings a rope between two points of a module piece, once, after the TurnTowardsPlayer beside it
 * reports that the piece has turned. Each physics step polls that flag; when it is set, CreateRope
 * checks the references, measures one segment, readies both ends and hands the settings to Rope2D,
 * which builds the segments under a new holder object. The wait matters because turning may mirror
 * the piece and so move the points the rope is measured between.
 */
#include "hazards/scenery/CutTheRopeBlocker.h"

#include <memory>

#include "hazards/scenery/TurnTowardsPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rope2D.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace rotavo {

using namespace platform;

void CutTheRopeBlocker::Reflect(Fields& fields) {
    fields.Field("pointA", pointA);
    fields.Field("pointB", pointB);
    fields.Field("chainObject", chainObject);
    fields.Field("connectToA", connectToA);
    fields.Field("connectToB", connectToB);
    fields.Field("lockFirstChain", lockFirstChain);
    fields.Field("lockLastChain", lockLastChain);
    fields.Field("hideEndChains", hideEndChains);
    fields.Field("useLineRenderer", useLineRenderer);
    fields.Field("ropeMat", ropeMat);
    fields.Field("ropeWidth", ropeWidth);
    fields.Property("ropeCreated", [this] { return ropeCreated; });
}

void CutTheRopeBlocker::Start() {
    turnTowardsPlayer = GetComponent<TurnTowardsPlayer>();
}

void CutTheRopeBlocker::FixedUpdate() {
    TurnTowardsPlayer* turner = turnTowardsPlayer.Get();
    // Without a TurnTowardsPlayer the rope is never made.
    if (ropeCreated || !turner || !turner->turned) return;
    // Set before the attempt, so a failed one warns once instead of at every physics step.
    ropeCreated = true;
    CreateRope();
}

// Prepares an end of the rope: its collider would fight the segments.
static void PrepareEnd(GameObject& point, bool connect) {
    for (Collider2D* collider : point.GetComponents<Collider2D>()) {
        collider->SetEnabled(false);
        Destroy(*collider);
    }
    // An end that is not connected still loses its colliders; it just gets no joint.
    if (!connect) return;
    // A joint with no connected body is free to take the rope, so it is reused; one is added only
    // when the others are all taken.
    for (DistanceJoint2D* joint : point.GetComponents<DistanceJoint2D>())
        if (!joint->ConnectedBody()) return;
    point.AddComponent<DistanceJoint2D>();
}

void CutTheRopeBlocker::CreateRope() {
    GameObject* a = pointA.Get();
    GameObject* b = pointB.Get();
    const Template* chain = chainObject.Get();
    if (!a || !b || !chain) {
        Logger::Warning(gameObject().Name() +
                        ": CutTheRopeBlocker needs pointA, pointB and a "
                        "chainObject");
        return;
    }
    // The segment's drawn width, measured on a throwaway copy.
    GameObject* probe = Templates::Instantiate(*chain, transform().Position(), 0.f);
    // A copy that could not be made counts as width 0, which ends in the too-short warning below.
    float segmentWidth = probe ? Rope2D::SegmentLength(*probe) : 0.f;
    if (probe) Destroy(*probe);
    if (ropeWidth <= 0.f) ropeWidth = segmentWidth;

    PrepareEnd(*a, connectToA);
    PrepareEnd(*b, connectToB);

    float distance = Vector3::Distance(a->transform().Position(), b->transform().Position());
    // The count only decides whether the rope is long enough. With a width of 0.5 a segment takes
    // 1.9 x 0.5 x 0.5 = 0.475, so a distance of 4 gives 8, and anything under 0.95 gives fewer
    // than 2 and no rope.
    int count = segmentWidth > 0.f
                    ? static_cast<int>(distance / (SEGMENT_SPACING * segmentWidth * 0.5f))
                    : 0;
    if (count < 2) {
        Logger::Warning(TOO_SHORT_MESSAGE);
        return;
    }
    GameObject& holder = GameObject::Create(gameObject().scene(), CHAINS_HOLDER_NAME);
    chainsHolder = &holder;
    RopeSettings settings;
    settings.lockFirstSegment = lockFirstChain;
    settings.lockLastSegment = lockLastChain;
    settings.connectToA = connectToA;
    settings.connectToB = connectToB;
    settings.hideEndSegments = hideEndChains;
    settings.drawAsLine = useLineRenderer;
    // A new material for this rope, so its colour touches no other line.
    settings.lineMaterial = std::make_shared<Material>();
    settings.lineMaterial->color = ropeMat;
    settings.lineWidth = ropeWidth;
    Rope2D::Create(holder, *chain, a->transform(), b->transform(), settings);
}

}  // namespace rotavo
