/*
 * Builds and maintains a chain of hinged pieces with a head at the end. Build hangs the pieces
 * through HangPieces, measures them, creates the head, and then lets HoldHead join it to the last
 * piece and RefreshLine draw the whole. HangPieces and HangBelow are static and keep no state, so
 * ladders use HangPieces without a chain component. HoldHead and RefreshLine work from the pieces
 * and head that Build stored, and the measures must be in place before HoldHead runs.
 */
#include "helicopter/HingedChain.h"

#include <string>

#include "helicopter/PlayerLogic.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"

namespace rotavo {

using namespace platform;

namespace {

// Moves `object` so that its own point `local` lands on `world`.
void PlaceBy(GameObject& object, Vector2 local, Vector3 world) {
    // The point's offset from the object's position is taken in world space, so rotation and scale
    // are already in it. At scale 1 without rotation, putting local y 0.125 on world y 5 sets the
    // position to 4.875.
    Transform& space = object.transform();
    space.SetPosition(world - (space.TransformPoint(local) - space.Position()));
}

HingeJoint2D* Hinge(GameObject& piece, Rigidbody2D& above, Vector2 aboveAnchor, float halfLength) {
    auto* hinge = piece.GetComponent<HingeJoint2D>();
    if (!hinge) return nullptr;
    // Switched off first, so the joint keeps the connected anchor set below instead of working out
    // its own.
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedBody(&above);
    hinge->SetAnchor({0.f, halfLength});
    hinge->SetConnectedAnchor(aboveAnchor);
    return hinge;
}

}  // namespace

void HingedChain::Reflect(Fields& fields) {
    fields.Field("connectedBody", connectedBody);
    fields.Field("lineRenderer", lineRenderer);
    fields.Field("extendState", extendState, Range::RATIO);
}

std::vector<Ref<GameObject>> HingedChain::HangPieces(const Template& piece, Transform& anchor,
                                                     Rigidbody2D& hangFrom, int count,
                                                     std::optional<float> halfLength) {
    std::vector<Ref<GameObject>> made;
    // Tracks where the next piece's hinge belongs. With a half length of 0.125 and a start at y =
    // 5, the first piece is centred at 4.875 and ends at 4.75, where the second begins.
    Vector3 top = anchor.Position();
    for (int i = 0; i < count; ++i) {
        GameObject* link = Templates::Instantiate(piece, top, 0.f, &anchor);
        if (!link) break;
        // Measured on the first piece only and then used for the rest, so the pieces share one
        // length.
        if (!halfLength) {
            const auto* box = link->GetComponent<BoxCollider2D>();
            halfLength = box ? box->Size().y / 2.f : 0.f;
        }
        PlaceBy(*link, {0.f, *halfLength}, top);
        bool hung =
            i == 0 ? Hinge(*link, hangFrom, anchor.LocalPosition().XY(), *halfLength) != nullptr
                   : HangBelow(*link, *made.back(), *halfLength);
        if (!hung) {
            Logger::Warning("Chain piece \"" + piece.AssetPath() + "\" has no hinge joint");
            // The pieces hung before this one stay and are returned as a shorter chain.
            Destroy(*link);
            break;
        }
        top = link->transform().TransformPoint(Vector2(0.f, -*halfLength));
        made.emplace_back(link);
    }
    return made;
}

bool HingedChain::HangBelow(GameObject& piece, GameObject& above, float halfLength) {
    auto* body = above.GetComponent<Rigidbody2D>();
    return body && Hinge(piece, *body, {0.f, -halfLength}, halfLength);
}

bool HingedChain::Build(const TemplateRef& piece, const TemplateRef& headSource, int count,
                        std::string_view kind) {
    player = gameObject().GetComponentInParent<PlayerLogic>();
    audioSource = GetComponent<AudioSource>();
    const Template* pieceSource = piece.Get();
    const Template* headTemplate = headSource.Get();
    Rigidbody2D* hangFrom = connectedBody.Get();
    if (!pieceSource || !headTemplate || !hangFrom) {
        Logger::Warning(std::string(kind) + " \"" + gameObject().Name() +
                        "\" needs a piece, a head and a body to hang from");
        return false;
    }
    pieces = HangPieces(*pieceSource, transform(), *hangFrom, count);
    if (pieces.empty()) return false;
    originalScale = pieces.front()->transform().LocalScale();
    // The hinge exists here, because HangPieces keeps only pieces on which Hinge found one, and
    // its anchor height is the half length used there.
    pieceHalfHeight = pieces.front()->GetComponent<HingeJoint2D>()->Anchor().y;

    Vector3 bottom = pieces.back()->transform().TransformPoint(Vector2(0.f, -pieceHalfHeight));
    GameObject* made = Templates::Instantiate(*headTemplate, bottom, 0.f, &transform());
    if (!made) return false;
    head = made;
    animator = made->GetComponent<Animator>();
    // Shifts the head so that its joint, not its middle, starts at the chain's end; otherwise the
    // joint would have to pull it there.
    if (const auto* joint = made->GetComponent<Joint2D>()) PlaceBy(*made, joint->Anchor(), bottom);
    HoldHead(0.f);
    RefreshLine();
    return true;
}

void HingedChain::HoldHead(float raised) {
    GameObject* made = head.Get();
    GameObject* last = pieces.empty() ? nullptr : pieces.back().Get();
    auto* joint = made ? made->GetComponent<Joint2D>() : nullptr;
    auto* body = last ? last->GetComponent<Rigidbody2D>() : nullptr;
    if (!joint || !body) return;
    // Only what changed: every change makes the joint anew.
    if (joint->AutoConfigureConnectedAnchor()) joint->SetAutoConfigureConnectedAnchor(false);
    if (joint->ConnectedBody() != body) joint->SetConnectedBody(body);
    float length = PieceLength();
    Vector2 anchor{0.f, -pieceHalfHeight};
    // Turns world units into the piece's own space. With a half height of 0.25 and a scale of 2 a
    // piece is 1 unit long, so raised = 0.5 moves the anchor from -0.25 to 0, the middle. A length
    // of 0 skips the division.
    if (length > 0.f) anchor.y += 2.f * pieceHalfHeight * raised / length;
    if (joint->ConnectedAnchor() != anchor) joint->SetConnectedAnchor(anchor);
}

void HingedChain::RefreshLine() {
    if (pieces.empty() && !head) return;
    // Three pieces make five points: the origin, the pieces and the head. A piece that is gone
    // leaves its point at the last known place.
    positions.resize(pieces.size() + 2);
    positions.front() = Vector3();
    for (size_t i = 0; i < pieces.size(); ++i)
        if (GameObject* piece = pieces[i].Get())
            positions[i + 1] = piece->transform().LocalPosition();
    if (GameObject* end = head.Get()) positions.back() = end->transform().LocalPosition();
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
}

}  // namespace rotavo
