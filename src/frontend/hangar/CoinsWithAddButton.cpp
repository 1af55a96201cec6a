/*
 * Plays the reward effect of the coin counter: the particle emitters start at once, a sequence
 * repeats the sound, and the focus goes back to the hangar screen. The sound and the focus rely on
 * references filled in Start and are skipped while those are empty.
 */
#include "frontend/hangar/CoinsWithAddButton.h"

#include "frontend/hangar/SelectRotavo.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo {

using namespace platform;

void CoinsWithAddButton::Start() {
    selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
    audioSource = gameObject().GetComponent<AudioSource>();
}

void CoinsWithAddButton::PlayCoinEffect() {
    for (ParticleEmitter* emitter : gameObject().GetComponentsInChildren<ParticleEmitter>())
        emitter->Play();
    if (IsActiveAndEnabled()) StartSequence(Jingle());
    if (SelectRotavo* screen = selectRotavo.Get()) screen->HighlightPlayButton();
}

Sequence CoinsWithAddButton::Jingle() {
    for (int i = 0; i < JINGLE_COUNT; ++i) {
        // No wait before the first play, so the three start at about 0, 0.125 and 0.25 seconds.
        if (i > 0) co_await WaitForSeconds{JINGLE_INTERVAL};
        if (AudioSource* source = audioSource.Get()) source->Play();
    }
}

}  // namespace rotavo
