#pragma once

#include <string>
#include <vector>

#include "hazards/EffectReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// Wrecks the cannon it sits on when an explosion reaches it: its behaviours stop and it smokes.
// Every explosion counts, even on a wreck.
class DestroyableCannon : public platform::Component, public EffectReceiver {
public:
    static constexpr float SMOKE_SCALE = 2.f;

    // Component kinds (as content names them) on the cannon and its parts that the wreck
    // switches off.
    std::vector<std::string> disabledStuff;
    platform::TemplateRef smokeParticles;

    void Reflect(platform::Fields& fields) override;
    void ApplyExplosionEffect() override;
};

}  // namespace rotavo
