#include "helicopter/tools/VacuumTube.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "helicopter/tools/UfoBeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"

namespace rotavo {

using namespace platform;

void VacuumTube::Reflect(Fields& fields) {
    fields.Field("connectedBody", connectedBody);
    fields.Field("hosePiece", hosePiece);
    fields.Field("vacuumHead", vacuumHead);
    fields.Field("lineRenderer", lineRenderer);
    fields.Field("extendState", extendState, Range::RATIO);
}

void VacuumTube::Awake() {
    player = gameObject().GetComponentInParent<PlayerLogic>();
    audioSource = GetComponent<AudioSource>();
    const Template* piece = hosePiece.Get();
    const Template* headSource = vacuumHead.Get();
    Rigidbody2D* hangFrom = connectedBody.Get();
    if (!piece || !headSource || !hangFrom) {
        Logger::Warning("Suction tube \"" + gameObject().Name() +
                        "\" needs a hose piece, a head and a body to hang from");
        return;
    }
    BuildHose(*piece, *headSource, *hangFrom);
}

void VacuumTube::Start() {
    // The sound can start only once the tube is enabled.
    ChangeState(sucking);
}

void VacuumTube::BuildHose(const Template& piece, const Template& headSource,
                           Rigidbody2D& hangFrom) {
    const Vector3 origin = transform().Position();
    pieces.clear();
    positions.assign(HOSE_PIECES + 2, Vector3());
    float pieceLength = 0.f;  // in world units
    Rigidbody2D* previous = &hangFrom;
    for (int i = 0; i < HOSE_PIECES; ++i) {
        GameObject* made = Templates::Instantiate(piece, origin, 0.f, &transform());
        if (!made) return;
        if (i == 0) {
            originalScale = made->transform().LocalScale();
            const auto* box = made->GetComponent<BoxCollider2D>();
            const float height = box ? box->Size().y : 0.f;
            pieceLength = height * originalScale.y;
            pieceHalfHeight = height / 2.f;
        }
        made->transform().SetPosition(origin - Vector3(0.f, pieceLength * (i + 0.5f)));
        if (auto* hinge = made->GetComponent<HingeJoint2D>()) {
            hinge->SetAutoConfigureConnectedAnchor(false);
            hinge->SetConnectedBody(previous);
            hinge->SetAnchor({0.f, pieceHalfHeight});
            hinge->SetConnectedAnchor(i == 0 ? transform().LocalPosition().XY()
                                             : Vector2(0.f, -pieceHalfHeight));
        }
        previous = made->GetComponent<Rigidbody2D>();
        pieces.emplace_back(made);
        positions[static_cast<size_t>(i) + 1] = made->transform().LocalPosition();
    }

    GameObject* nozzle = Templates::Instantiate(
        headSource, origin - Vector3(0.f, pieceLength * HOSE_PIECES), 0.f, &transform());
    if (!nozzle) return;
    head = nozzle;
    positions.back() = nozzle->transform().LocalPosition();
    if (auto* hinge = nozzle->GetComponent<HingeJoint2D>()) {
        hinge->SetAutoConfigureConnectedAnchor(false);
        hinge->SetConnectedBody(previous);
        hinge->SetConnectedAnchor({0.f, -pieceHalfHeight});
    }
    beam = nozzle->GetComponentInChildren<UfoBeam>();
    animator = nozzle->GetComponent<Animator>();
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
}

void VacuumTube::Update() {
    RefreshLine();
    ScalePieces();
    const PlayerLogic* helicopter = player.Get();
    const bool carrying = helicopter && helicopter->IsCarrying();
    if (sucking && carrying)
        ChangeState(false);
    else if (!sucking && !carrying)
        ChangeState(true);
}

void VacuumTube::ChangeState(bool suck) {
    sucking = suck;
    if (AudioSource* sound = audioSource.Get()) {
        if (suck && !sound->IsPlaying()) sound->Play();
        if (!suck) sound->Stop();
    }
    if (UfoBeam* tractor = beam.Get()) tractor->beamEnabled = suck;
    if (Animator* look = animator.Get()) look->SetBool(GRABBED_PARAMETER, !suck);
}

void VacuumTube::ScalePieces() {
    extendState = std::clamp(extendState, 0.f, 1.f);
    const float scaleY = originalScale.y * std::max(extendState, MIN_EXTEND);
    for (const Ref<GameObject>& piece : pieces)
        if (GameObject* p = piece.Get(); p && p->transform().LocalScale().y != scaleY)
            p->transform().SetLocalScale({originalScale.x, scaleY, originalScale.z});
}

void VacuumTube::RefreshLine() {
    if (positions.size() < 2) return;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (GameObject* piece = pieces[i].Get())
            positions[i + 1] = piece->transform().LocalPosition();
    if (GameObject* nozzle = head.Get()) positions.back() = nozzle->transform().LocalPosition();
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
}

}  // namespace rotavo
