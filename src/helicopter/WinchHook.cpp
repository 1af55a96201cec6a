#include "helicopter/WinchHook.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "helicopter/RotavoUpgrades.h"
#include "helicopter/SimpleRotavoControls.h"
#include "helicopter/VirtualButton.h"
#include "helicopter/WinchHead.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "rescue/Human.h"

namespace rotavo {

using namespace platform;

void WinchHook::Reflect(Fields& fields) {
    fields.Field("connectedBody", connectedBody);
    fields.Field("ropePiece", ropePiece);
    fields.Field("hookHead", hookHead);
    fields.Field("lineRenderer", lineRenderer);
    fields.Field("extendState", extendState, Range::RATIO);
    fields.Field("speed", speed, Range::NON_NEGATIVE);
}

void WinchHook::Awake() {
    state = WinchState::REELING_IN;
    player = gameObject().GetComponentInParent<PlayerLogic>();
    controls = gameObject().GetComponentInParent<SimpleRotavoControls>();
    button = SceneManager::FindObjectOfType<VirtualButton>(Inactive::Include);
    audioSource = GetComponent<AudioSource>();
    const Template* pieceSource = ropePiece.Get();
    const Template* headSource = hookHead.Get();
    Rigidbody2D* hangFrom = connectedBody.Get();
    if (!pieceSource || !headSource || !hangFrom) {
        Logger::Warning("Winch \"" + gameObject().Name() +
                        "\" needs a rope piece, a hook head and a body to hang from");
        return;
    }

    int count = RotavoUpgrades::ChainLength(gameObject());
    float shown = std::max(extendState, MIN_EXTEND);
    Vector3 origin = transform().Position();
    pieces.clear();
    positions.assign(static_cast<size_t>(count) + 2, Vector3());
    float pieceLength = 0.f;  // one piece in world units, at full length
    shownExtend = shown;
    Rigidbody2D* previous = hangFrom;
    for (int i = 0; i < count; ++i) {
        GameObject* piece = Templates::Instantiate(*pieceSource, origin, 0.f, &transform());
        if (!piece) return;
        if (i == 0) {
            originalScale = piece->transform().LocalScale();
            const auto* box = piece->GetComponent<BoxCollider2D>();
            float height = box ? box->Size().y : 0.f;
            pieceLength = height * originalScale.y;
            pieceHalfHeight = height / 2.f;
        }
        // Shortened pieces keep the turning inertia of their full length: shrinking with them it
        // drops with the square of the scale, and a long rope of such pieces is more than the
        // solver can hold together.
        if (auto* body = piece->GetComponent<Rigidbody2D>()) body->SetInertia(body->Inertia());
        piece->transform().SetPosition(origin -
                                       Vector3(0.f, pieceLength * shown * static_cast<float>(i)));
        piece->transform().SetLocalScale(
            {originalScale.x, originalScale.y * shown, originalScale.z});
        if (auto* hinge = piece->GetComponent<HingeJoint2D>()) {
            hinge->SetAutoConfigureConnectedAnchor(false);
            hinge->SetConnectedBody(previous);
            hinge->SetAnchor({0.f, pieceHalfHeight});
            hinge->SetConnectedAnchor(i == 0 ? transform().LocalPosition().XY()
                                             : Vector2(0.f, -pieceHalfHeight));
        }
        previous = piece->GetComponent<Rigidbody2D>();
        pieces.emplace_back(piece);
        positions[static_cast<size_t>(i) + 1] = piece->transform().LocalPosition();
    }

    GameObject* hook = Templates::Instantiate(
        *headSource, origin - Vector3(0.f, pieceLength * shown * static_cast<float>(count)), 0.f,
        &transform());
    if (!hook) return;
    head = hook;
    positions.back() = hook->transform().LocalPosition();
    if (auto* hinge = hook->GetComponent<HingeJoint2D>()) {
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedBody(previous);
        hinge->SetConnectedAnchor({0.f, -pieceHalfHeight});
    }
    animator = hook->GetComponent<Animator>();
    winchHead = hook->GetComponent<WinchHead>();
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
}

void WinchHook::Update() {
    RefreshLine();
    Reel(ActionHeld());
    RunMotor();
    ScalePieces();
    if (Animator* hookAnimator = animator.Get()) {
        const PlayerLogic* helicopter = player.Get();
        const WinchHead* hook = winchHead.Get();
        hookAnimator->SetBool(GRABBED_PARAMETER, (helicopter && helicopter->IsCarrying()) ||
                                                     (hook && hook->IsGrabbed()));
    }
}

void WinchHook::ScalePieces() {
    float shown = std::max(extendState, MIN_EXTEND);
    if (shown == shownExtend) return;
    shownExtend = shown;
    // The hinge anchors scale with the pieces, so shorter pieces make a shorter rope.
    for (const Ref<GameObject>& piece : pieces)
        if (GameObject* p = piece.Get())
            p->transform().SetLocalScale(
                {originalScale.x, originalScale.y * shown, originalScale.z});
    // The hook's hinge sits on the last piece, whose scale it does not follow by itself.
    if (GameObject* hook = head.Get())
        if (auto* hinge = hook->GetComponent<HingeJoint2D>())
            hinge->SetConnectedAnchor({0.f, -pieceHalfHeight});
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
        state = WinchState::REELING_IN;
        extendState -= speed * Time::DeltaTime();
        return;
    }
    extendState += speed * Time::DeltaTime();
    if (state == WinchState::REELING_OUT) return;
    // A new action first drops whatever hangs on the hook.
    if (WinchHead* hook = winchHead.Get(); hook && hook->IsGrabbed()) hook->LetGo();
    if (Human* person = human.Get()) person->LetGo();
    human = nullptr;
    state = WinchState::REELING_OUT;
}

void WinchHook::RunMotor() {
    extendState = std::clamp(extendState, 0.f, 1.f);
    AudioSource* motor = audioSource.Get();
    if (!motor) return;
    bool moving = extendState >= MOTOR_MIN_EXTEND && extendState <= MOTOR_MAX_EXTEND;
    if (moving && !motor->IsPlaying()) motor->Play();
    if (!moving && motor->IsPlaying()) motor->Stop();
}

void WinchHook::RefreshLine() {
    if (positions.size() < 2) return;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (GameObject* piece = pieces[i].Get())
            positions[i + 1] = piece->transform().LocalPosition();
    if (GameObject* hook = head.Get()) positions.back() = hook->transform().LocalPosition();
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
}

}  // namespace rotavo
