#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class ParticleEmitter;
}

class PlayerLogic;

// Dust kicked up under a rotor: the lower the rotor over a surface, the thicker the dust, from
// none at minDistance to minDistance x emissionRate touching it.
class RaycastWindParticles : public platform::Component {
public:
    float minDistance = 4.f;
    float emissionRate = 10.f;
    std::vector<std::string> mask;  // layer names of surfaces that raise dust
    platform::TemplateRef dust;
    bool collideWithTriggers = false;
    platform::Ref<platform::ParticleEmitter> particleInstance;
    platform::Ref<PlayerLogic> player;
    bool usePlayerState = true;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    void SetRate(float rate);

    std::uint32_t layerMask_ = 0;
};

}  // namespace rotavo
