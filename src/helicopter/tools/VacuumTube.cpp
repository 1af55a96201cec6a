/*
 * Builds the hose, then keeps suction and the length of its pieces up to date each frame. Awake
 * must find the beam before Start passes it the initial state through ChangeState. After that,
 * Update compares the helicopter's load with `sucking` and switches only when the two disagree, so
 * the sound is not restarted every frame.
 */
#include "helicopter/tools/VacuumTube.h"

#include <algorithm>

#include "helicopter/PlayerLogic.h"
#include "helicopter/tools/UfoBeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace rotavo {

using namespace platform;

void VacuumTube::Reflect(Fields& fields) {
    HingedChain::Reflect(fields);
    fields.Field("hosePiece", hosePiece);
    fields.Field("vacuumHead", vacuumHead);
}

void VacuumTube::Awake() {
    // If the chain could not be built there is no head to search, so `beam` stays empty.
    if (!Build(hosePiece, vacuumHead, HOSE_PIECES, "Suction tube")) return;
    beam = head->GetComponentInChildren<UfoBeam>();
}

void VacuumTube::Start() {
    // The sound can start only once the tube is enabled.
    ChangeState(sucking);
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

// The scale has a floor of MIN_EXTEND times the original height, even at an extend state of 0.
// Pieces already at the right height are not written again.
void VacuumTube::ScalePieces() {
    extendState = std::clamp(extendState, 0.f, 1.f);
    const float scaleY = originalScale.y * std::max(extendState, MIN_EXTEND);
    for (const Ref<GameObject>& piece : pieces)
        if (GameObject* p = piece.Get(); p && p->transform().LocalScale().y != scaleY)
            p->transform().SetLocalScale({originalScale.x, scaleY, originalScale.z});
}

}  // namespace rotavo
