/*
 * Checks its particle emitters and sounds after each frame's updates and destroys the object when
 * none is active, so an effect with neither goes at the first check.
 */
#include "helicopter/EffectLifetime.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo {

using namespace platform;

void EffectLifetime::LateUpdate() {
    for (const ParticleEmitter* emitter : gameObject().GetComponentsInChildren<ParticleEmitter>())
        if (emitter->IsAlive()) return;
    for (const AudioSource* sound : gameObject().GetComponentsInChildren<AudioSource>())
        if (sound->IsPlaying()) return;
    Destroy(gameObject());
}

}  // namespace rotavo
