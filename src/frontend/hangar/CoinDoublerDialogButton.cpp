/*
 * Switches a button and its sparkle together. Both switching methods look up the parts first and
 * act only when the button's flag really changes, so repeated calls do nothing. The sparkle stops
 * through an emission rate of zero and resumes with the rate remembered at lookup.
 */
#include "frontend/hangar/CoinDoublerDialogButton.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Button.h"

namespace rotavo {

using namespace platform;

void CoinDoublerDialogButton::Start() {
    FindParts();
}

// The hangar may switch the button before this button's first frame.
void CoinDoublerDialogButton::FindParts() {
    // One lookup only: a second one after a disable would read the zeroed rate and lose the real
    // one.
    if (found) return;
    found = true;
    button = gameObject().GetComponent<ui::Button>();
    if (Transform* sparkle = transform().Find(SPARKLE_PATH))
        uiSparkle = sparkle->gameObject().GetComponent<ParticleEmitter>();
    if (ParticleEmitter* emitter = uiSparkle.Get()) emissionRate = emitter->emissionRate;
}

void CoinDoublerDialogButton::DisableCoinDoublerButton() {
    FindParts();
    ui::Button* widget = button.Get();
    if (!widget || !widget->interactable) return;
    widget->interactable = false;
    if (ParticleEmitter* emitter = uiSparkle.Get()) emitter->emissionRate = 0.f;
}

void CoinDoublerDialogButton::EnableCoinDoublerButton() {
    FindParts();
    ui::Button* widget = button.Get();
    if (!widget || widget->interactable) return;
    widget->interactable = true;
    if (ParticleEmitter* emitter = uiSparkle.Get()) emitter->emissionRate = emissionRate;
}

}  // namespace rotavo
