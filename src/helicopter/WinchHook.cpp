/*
 * Turns the action input into extendState, a share from 0 to 1 of the full rope, and fits the
 * chain of pieces to it. Each Update runs in a fixed order: Reel moves the share, RunMotor clamps
 * it, FitLength adds or removes pieces, and RefreshLine follows with the pieces in place. The
 * total mass of the rope is kept constant through these changes, and the start of each new action
 * releases the load.
 */
#include "helicopter/WinchHook.h"

#include <algorithm>
#include <cmath>

#include "helicopter/PlayerLogic.h"
#include "helicopter/RotavoUpgrades.h"
#include "helicopter/SimpleRotavoControls.h"
#include "helicopter/VirtualButton.h"
#include "helicopter/WinchHead.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "rescue/Human.h"

namespace rotavo {

using namespace platform;

namespace {

// A rope this close to a whole number of pieces needs no more.
constexpr float PIECE_TOLERANCE = 1e-4f;

}  // namespace

void WinchHook::Reflect(Fields& fields) {
    HingedChain::Reflect(fields);
    fields.Field("ropePiece", ropePiece);
    fields.Field("hookHead", hookHead);
    fields.Field("speed", speed, Range::NON_NEGATIVE);
}

void WinchHook::Awake() {
    state = WinchState::REELING_IN;
    controls = gameObject().GetComponentInParent<SimpleRotavoControls>();
    button = SceneManager::FindObjectOfType<VirtualButton>(Inactive::Include);
    fullPieces = RotavoUpgrades::ChainLength(gameObject());
    // fullPieces must be known by now, as it scales the share to a length in pieces and also caps
    // the result.
    size_t needed = PiecesFor(std::max(extendState, MIN_EXTEND) * static_cast<float>(fullPieces));
    if (!Build(ropePiece, hookHead, static_cast<int>(needed), "Winch")) return;
    // A piece that cannot hang ends the rope where it is.
    if (pieces.size() < needed) fullPieces = static_cast<int>(pieces.size());
    if (GameObject* hook = head.Get()) winchHead = hook->GetComponent<WinchHead>();
    if (auto* body = pieces.front()->GetComponent<Rigidbody2D>()) pieceMass = body->Mass();
    // The marker -1 stands for no length given yet, so the call below does not return early and
    // the hook and the masses are set.
    shownExtend = -1.f;
    FitLength();
}

void WinchHook::Update() {
    Reel(ActionHeld());
    RunMotor();
    FitLength();
    RefreshLine();
    if (Animator* hookAnimator = animator.Get()) {
        const PlayerLogic* helicopter = player.Get();
        const WinchHead* hook = winchHead.Get();
        hookAnimator->SetBool(GRABBED_PARAMETER, (helicopter && helicopter->IsCarrying()) ||
                                                     (hook && hook->IsGrabbed()));
    }
}

void WinchHook::FitLength() {
    float shown = std::max(extendState, MIN_EXTEND);
    // A rope at rest at either end keeps the same share, so it costs nothing more per frame.
    if (shown == shownExtend || pieces.empty()) return;
    shownExtend = shown;
    float length = shown * static_cast<float>(fullPieces);  // in pieces
    size_t needed = PiecesFor(length);
    // Stops early when a piece cannot be added; the next try comes only when the share changes.
    while (pieces.size() < needed && AddPiece()) {
    }
    // The hook moves on to the piece that stays last before the others go: a joint goes with
    // the body it holds on to.
    size_t kept = std::min(pieces.size(), needed);
    std::vector<Ref<GameObject>> taken(pieces.begin() + static_cast<std::ptrdiff_t>(kept),
                                       pieces.end());
    pieces.resize(kept);
    // With 8 full pieces and a share of 0.55 the length is 4.4, so 5 pieces are kept and the hook
    // sits 0.6 of a piece up the last one. The lower bound of 0 covers a rope with fewer pieces
    // than its length asks for.
    HoldHead(std::max(0.f, static_cast<float>(kept) - length) * PieceLength());
    for (const Ref<GameObject>& piece : taken)
        if (GameObject* gone = piece.Get()) Destroy(*gone);
    ShareWeight();
}

size_t WinchHook::PiecesFor(float length) const {
    // A length of 4.4 needs 5 pieces, while 5.00005 still needs 5 thanks to the tolerance. At
    // least one piece always stays, which the division in ShareWeight relies on.
    int whole = static_cast<int>(std::ceil(length - PIECE_TOLERANCE));
    return static_cast<size_t>(std::clamp(whole, 1, std::max(fullPieces, 1)));
}

void WinchHook::ShareWeight() {
    // The rope taken in still weighs on the helicopter, shared by the pieces let out, so the
    // helicopter flies the same whatever the rope's length.
    float shared = pieceMass * static_cast<float>(fullPieces) / static_cast<float>(pieces.size());
    // For example, 8 pieces of 0.2 weigh 1.6, so 5 pieces let out get 0.32 each.
    for (const Ref<GameObject>& piece : pieces)
        if (auto* body = piece ? piece->GetComponent<Rigidbody2D>() : nullptr;
            body && body->Mass() != shared)
            body->SetMass(shared);
}

bool WinchHook::AddPiece() {
    const Template* source = ropePiece.Get();
    GameObject* last = pieces.empty() ? nullptr : pieces.back().Get();
    if (!source || !last) return false;
    const Transform& above = last->transform();
    // Two half heights below the last piece's centre, in that piece's own space, so the two meet
    // end to end even when the rope hangs at an angle.
    Vector3 centre = above.TransformPoint(Vector2(0.f, -2.f * pieceHalfHeight));
    GameObject* piece = Templates::Instantiate(*source, centre, above.Rotation(), &transform());
    if (!piece) return false;
    // A piece without a hinge would fall away on its own, so it is removed before it joins the
    // list.
    if (!HangBelow(*piece, *last, pieceHalfHeight)) {
        Destroy(*piece);
        return false;
    }
    // It comes out swinging with the rope.
    const auto* from = last->GetComponent<Rigidbody2D>();
    if (auto* body = piece->GetComponent<Rigidbody2D>(); body && from) {
        // The velocity is taken at the new centre because a turning body moves at different speeds
        // along its length; with the same spin, both pieces start as one rigid whole.
        body->SetVelocity(from->GetPointVelocity(centre.XY()));
        body->SetAngularVelocity(from->AngularVelocity());
    }
    pieces.emplace_back(piece);
    return true;
}

void WinchHook::OnGrab(Human& person) {
    human = &person;
}

bool WinchHook::ActionHeld() const {
    const SimpleRotavoControls* scheme = controls.Get();
    const VirtualButton* onScreen = button.Get();
    return Input::GetKey(KeyCode::V) || (onScreen && onScreen->isPressed) ||
           (scheme && scheme->isActionActive);
}

void WinchHook::Reel(bool action) {
    if (!action) {
        // Set on each frame without action, which is what makes the next one count as new.
        state = WinchState::REELING_IN;
        extendState -= speed * Time::DeltaTime();
        return;
    }
    extendState += speed * Time::DeltaTime();
    // Past this point the code runs once per action, so a load is not dropped again while the rope
    // is still letting out.
    if (state == WinchState::REELING_OUT) return;
    // A new action first drops whatever hangs on the hook.
    if (WinchHead* hook = winchHead.Get(); hook && hook->IsGrabbed()) hook->LetGo();
    if (Human* person = human.Get()) person->LetGo();
    human = nullptr;
    state = WinchState::REELING_OUT;
}

void WinchHook::RunMotor() {
    // Comes before the check for a motor sound, so a silent winch is kept in range too.
    extendState = std::clamp(extendState, 0.f, 1.f);
    AudioSource* motor = audioSource.Get();
    if (!motor) return;
    // At a speed of 1 the rope takes a second to let out fully, and the motor sounds for the
    // middle 0.8 of it.
    bool moving = extendState >= MOTOR_MIN_EXTEND && extendState <= MOTOR_MAX_EXTEND;
    if (moving && !motor->IsPlaying()) motor->Play();
    if (!moving && motor->IsPlaying()) motor->Stop();
}

}  // namespace rotavo
