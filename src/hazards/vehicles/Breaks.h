#pragma once

#include <vector>

#include "hazards/EffectReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class WheelJoint2D;
}

// Brakes on a wheeled vehicle. Applied, the wheel motors set to stand still hold their wheels
// and any driving motor is let go to spin freely; released, every wheel rolls freely. An
// explosion knocks them off.
class Breaks : public platform::Component, public EffectReceiver {
public:
    enum class BreakState { ACTIVE, INACTIVE };

    BreakState breakState = BreakState::INACTIVE;
    std::vector<platform::Ref<platform::WheelJoint2D>> wheelJoints;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void ApplyExplosionEffect() override { DeactivateBreaks(); }

    void ActivateBreaks() { breakState = BreakState::ACTIVE; }
    void DeactivateBreaks() { breakState = BreakState::INACTIVE; }
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Breaks::BreakState, "ACTIVE", "INACTIVE");
