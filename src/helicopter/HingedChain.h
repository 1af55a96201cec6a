#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class Animator;
class AudioSource;
class LineRenderer;
class Rigidbody2D;
class Template;
class Transform;
}  // namespace platform

class PlayerLogic;

// A chain of hinged pieces that a tool hangs under the helicopter, with a head at its end, drawn
// as a line through them: the base of the winch and of the suction tube. Each piece hangs by its
// hinge from the bottom of the one above; the head hangs by its own joint from the last piece.
class HingedChain : public platform::Component {
public:
    // The chain never gets shorter than this share of its full length.
    static constexpr float MIN_EXTEND = 0.1f;
    static constexpr const char* GRABBED_PARAMETER = "Grabbed";

    // The helicopter body the chain hangs from; the chain is a child of its object.
    platform::Ref<platform::Rigidbody2D> connectedBody;
    platform::Ref<platform::LineRenderer> lineRenderer;
    std::vector<platform::Ref<platform::GameObject>> pieces;
    // Line points in the chain's own space: its origin, every piece, the head.
    std::vector<platform::Vector3> positions;
    // Chain length as a share of its full length.
    float extendState = 1.f;
    // The piece template's local scale.
    platform::Vector3 originalScale{1.f, 1.f, 1.f};
    platform::Ref<platform::GameObject> head;
    platform::Ref<platform::Animator> animator;  // the head's
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<PlayerLogic> player;

    void Reflect(platform::Fields& fields) override;

    // `count` pieces as children of `anchor` (itself a child of `hangFrom`'s object), the top one
    // hinged to `hangFrom` at the anchor's local position, each further one to the bottom of the
    // one above. A piece's hinge sits `halfLength` above its middle, in its own space, and the
    // piece below hangs as far under it; unset, that is half the height of its box collider.
    // Each piece starts where its hinge holds it. A piece without a hinge ends the chain, with a
    // warning.
    static std::vector<platform::Ref<platform::GameObject>> HangPieces(
        const platform::Template& piece, platform::Transform& anchor,
        platform::Rigidbody2D& hangFrom, int count, std::optional<float> halfLength = {});
    // Hinges `piece` by its top to the bottom of `above`; false when it has no hinge.
    static bool HangBelow(platform::GameObject& piece, platform::GameObject& above,
                          float halfLength);

protected:
    // Finds the helicopter and the sound, then hangs `count` pieces and the head on the last one
    // and hands the line their points. False, with a warning naming the chain's `kind`, when a
    // template or the body to hang from is missing.
    bool Build(const platform::TemplateRef& piece, const platform::TemplateRef& headSource,
               int count, std::string_view kind);
    // The head hangs from the last piece, `raised` world units above that piece's bottom.
    void HoldHead(float raised);
    void RefreshLine();
    // One piece at full length, in world units.
    float PieceLength() const { return 2.f * pieceHalfHeight * originalScale.y; }

    // The hinges sit this far above and below a piece's middle, in its own space.
    float pieceHalfHeight = 0.f;
};

}  // namespace rotavo
