#pragma once

#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
class ParticleEmitter;
}  // namespace platform

// A leaking pipe: a drop of oil gathers for spawnTime seconds, then falls as a gush. The gush's
// particles stall a helicopter they land on.
class OilSpiller : public platform::Component {
public:
    // The gathering drop, and the gush.
    platform::Ref<platform::ParticleEmitter> initialParticle;
    platform::Ref<platform::ParticleEmitter> oilSpawningParticle;
    std::vector<platform::SoundRef> dropSounds;
    platform::Ref<platform::AudioSource> audioSource;
    float timer = 0.f;
    float spawnTime = 5.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
};

}  // namespace rotavo
