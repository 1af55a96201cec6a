#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class SliderJoint2D;
}

// Pistons on motorised slider joints that change direction every idleTime + crushTime seconds,
// after a start delay that puts neighbouring crushers out of step.
class PistonCrusher : public platform::Component {
public:
    enum class PistonCrusherState { DELAY, IDLE, CRUSHING };

    float startDelay = 0.f;
    float idleTime = 2.f;
    float crushTime = 2.f;
    PistonCrusherState state = PistonCrusherState::DELAY;
    float stateTime = 0.f;
    std::vector<platform::Ref<platform::SliderJoint2D>> motors;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Enter(PistonCrusherState next);
    void ReverseMotors();
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::PistonCrusher::PistonCrusherState, "DELAY", "IDLE", "CRUSHING");
