#pragma once

#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"

namespace rotavo {

// The sound of a splash, as loud as the impact was fast; the effect removes itself afterwards.
class SeaSplash : public platform::Component {
public:
    // Seconds before the effect removes itself.
    static constexpr float delay = 5.f;
    // An impact this fast or faster splashes at full volume.
    static constexpr float FULL_VOLUME_SPEED = 10.f;

    std::vector<platform::SoundRef> splashClips;

    void Reflect(platform::Fields& fields) override;
    void Init(float velocity);
};

}  // namespace rotavo
