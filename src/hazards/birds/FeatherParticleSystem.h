#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// A puff of feathers from a hit bird; it clears itself away after a while.
class FeatherParticleSystem : public platform::Component {
public:
    static constexpr float delay = 5.f;

    void Start() override;
};

}  // namespace rotavo
