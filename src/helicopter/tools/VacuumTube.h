#pragma once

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
}  // namespace platform

class PlayerLogic;
class UfoBeam;

// A suction tube: a short hose of hinged pieces under the helicopter, drawn as a line, with a
// head whose tractor beam sucks people up while the helicopter carries nobody. The first one
// to touch the head grabs it; suction stops until they are saved or let go.
class VacuumTube : public platform::Component {
public:
    // The hose does not grow with ladder upgrades.
    static constexpr int HOSE_PIECES = 3;
    // The hose never gets shorter than this share of its length.
    static constexpr float MIN_EXTEND = 0.1f;
    static constexpr const char* GRABBED_PARAMETER = "Grabbed";

    // The helicopter body the hose hangs from; the tube is a child of its object.
    platform::Ref<platform::Rigidbody2D> connectedBody;
    platform::TemplateRef hosePiece;
    platform::TemplateRef vacuumHead;
    platform::Ref<platform::LineRenderer> lineRenderer;
    std::vector<platform::Ref<platform::GameObject>> pieces;
    // Line points in the tube's own space: the tube, every piece, the head.
    std::vector<platform::Vector3> positions;
    // Hose length as a share of its full length.
    float extendState = 1.f;
    platform::Vector3 originalScale{1.f, 1.f, 1.f};
    platform::Ref<platform::GameObject> head;
    platform::Ref<UfoBeam> beam;
    platform::Ref<platform::Animator> animator;
    // The suction sound.
    platform::Ref<platform::AudioSource> audioSource;
    bool sucking = true;
    platform::Ref<PlayerLogic> player;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BuildHose(const platform::Template& piece, const platform::Template& headSource,
                   platform::Rigidbody2D& hangFrom);
    void RefreshLine();
    void ScalePieces();
    // Suction follows the helicopter's carrying: on while it carries nobody.
    void ChangeState(bool suck);

    // The hinge anchors sit this far above and below a piece's centre, in its own space.
    float pieceHalfHeight = 0.f;
};

}  // namespace rotavo
