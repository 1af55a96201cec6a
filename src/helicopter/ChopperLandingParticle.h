#pragma once

#include <limits>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform {
class ParticleEmitter;
}

// Rotor downwash on the water: placed at the height of the spray, it follows the helicopter
// sideways, and its steam and water emitters spray harder the lower the helicopter flies.
class ChopperLandingParticle : public platform::Component {
public:
    static constexpr const char* STEAM_EMITTER = "ChopperLandingSteamParticle";
    static constexpr const char* WATER_EMITTER = "ChopperLandingWaterParticle";
    // Particles a second per unit of height below minEmissionDistance.
    static constexpr float EMISSION_PER_UNIT = 5.f;

    // Between the helicopter and the spray; no spray until the helicopter has been found.
    float distance = std::numeric_limits<float>::max();
    float emissionRate = 0.f;
    float maxEmissionRate = 20.f;
    float minEmissionDistance = 7.f;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::ParticleEmitter> steamParticle;
    platform::Ref<platform::ParticleEmitter> waterParticle;
};

}  // namespace rotavo
