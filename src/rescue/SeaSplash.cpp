/*
 * Gives a spawned splash its sound and its end of life, both set off by a single Init call from
 * the spawner.
 */
#include "rescue/SeaSplash.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Scene.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void SeaSplash::Reflect(Fields& fields) {
    fields.Field("splashClips", splashClips);
}

void SeaSplash::Init(float velocity) {
    AudioSource& source = Utils::AddPositionalAudioSource(gameObject());
    source.playOnAwake = false;
    // Impact 2.5 plays at 0.25; 14 is capped at 1.
    source.volume = std::min(velocity / FULL_VOLUME_SPEED, 1.f);
    if (const SoundRef* clip = Utils::GetRandom(splashClips)) {
        source.clip = *clip;
        source.Play();
    }
    // Outside the clip check, so a splash without clips is removed too.
    platform::Destroy(gameObject(), delay);
}

}  // namespace rotavo
