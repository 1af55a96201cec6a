/*
 * Repeats a drip on a timer: each time spawnTime has passed, Update plays the gush and a random
 * drop sound, then starts the next drop. Start gives the drop particle that same spawnTime as its
 * lifetime, so it vanishes about when the gush begins.
 */
#include "hazards/environment/OilSpiller.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void OilSpiller::Reflect(Fields& fields) {
    fields.Field("initialParticle", initialParticle);
    fields.Field("oilSpawningParticle", oilSpawningParticle);
    fields.Field("dropSounds", dropSounds);
    fields.Field("spawnTime", spawnTime, Range::POSITIVE);
}

void OilSpiller::Start() {
    audioSource = &Utils::AddPositionalAudioSource(gameObject());
    // The drop lives exactly as long as it takes to fall.
    if (ParticleEmitter* drop = initialParticle.Get()) drop->startLifetime = {spawnTime, spawnTime};
}

void OilSpiller::Update() {
    timer += Time::DeltaTime();
    if (timer <= spawnTime) return;
    if (ParticleEmitter* gush = oilSpawningParticle.Get()) gush->Play();
    AudioSource* sound = audioSource.Get();
    if (const SoundRef* clip = Utils::GetRandom(dropSounds); sound && clip)
        sound->PlayOneShot(*clip);
    // Set to zero rather than reduced by spawnTime, so each cycle runs over by up to a frame.
    timer = 0.f;
    if (ParticleEmitter* drop = initialParticle.Get()) drop->Play();
}

}  // namespace rotavo
