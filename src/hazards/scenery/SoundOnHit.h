#pragma once

#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

// Knocks and clangs: a contact faster than the threshold plays one of the clips where it
// happened. People hanging on the ladder brushing past do not count.
class SoundOnHit : public platform::Component {
public:
    std::vector<platform::SoundRef> hits;
    float baseVolume = 1.f;
    float treshold = 1.f;
    platform::Ref<platform::AudioSource> audioSource;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace rotavo
