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

class Human;
class PlayerLogic;
class SimpleRotavoControls;
class VirtualButton;
class WinchHead;

// A winch: a rope of hinged pieces with a hook head at its end, drawn as a line through the
// pieces. The rope lets out while the action input lasts and takes itself in otherwise; every new
// action first drops what the hook, or a person on it, holds.
class WinchHook : public platform::Component {
public:
    enum class WinchState { REELING_IN, REELING_OUT };

    // The rope never gets shorter than this share of its full length.
    static constexpr float MIN_EXTEND = 0.1f;
    // The motor is heard only while the rope is between these shares of its length.
    static constexpr float MOTOR_MIN_EXTEND = 0.1f;
    static constexpr float MOTOR_MAX_EXTEND = 0.9f;
    static constexpr const char* GRABBED_PARAMETER = "Grabbed";

    // The helicopter body the rope hangs from; the winch is a child of its object.
    platform::Ref<platform::Rigidbody2D> connectedBody;
    platform::TemplateRef ropePiece;
    platform::TemplateRef hookHead;
    platform::Ref<platform::LineRenderer> lineRenderer;
    std::vector<platform::Ref<platform::GameObject>> pieces;
    // Line points in the winch's own space: the winch, every piece, the head.
    std::vector<platform::Vector3> positions;
    // Rope length as a share of its full length.
    float extendState = 1.f;
    // Change of extendState per second.
    float speed = 1.f;
    platform::Vector3 originalScale{1.f, 1.f, 1.f};
    WinchState state = WinchState::REELING_IN;
    platform::Ref<platform::GameObject> head;
    platform::Ref<WinchHead> winchHead;
    // The person that grabbed last.
    platform::Ref<Human> human;
    platform::Ref<SimpleRotavoControls> controls;
    platform::Ref<VirtualButton> button;  // the on-screen action button, if any
    platform::Ref<PlayerLogic> player;
    platform::Ref<platform::Animator> animator;
    // The motor sound.
    platform::Ref<platform::AudioSource> audioSource;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;

    // A person has grabbed the hook.
    void OnGrab(Human& person);

private:
    // The action key is held, or the tool switch is on.
    bool ActionHeld() const;
    void Reel(bool action);
    void RunMotor();
    void RefreshLine();
    // Shortens or lengthens every piece, and the hook's hold on the last one with it.
    void ScalePieces();

    // The hinge anchors sit this far above and below a piece's centre, in its own space.
    float pieceHalfHeight = 0.f;
    float shownExtend = 1.f;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::WinchHook::WinchState, "REELING_IN", "REELING_OUT");
