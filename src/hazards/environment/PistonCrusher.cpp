/*
 * Flips the motor speed of a set of slider joints on a fixed-step clock. The motors reverse once
 * when the start delay ends, and from then on whenever CRUSHING gives way to IDLE, so one
 * direction lasts through an IDLE and a CRUSHING stretch. Enter restarts the clock on every change
 * of state.
 */
#include "hazards/environment/PistonCrusher.h"

#include "platform/engine/Time.h"
#include "platform/physics/SliderJoint2D.h"

namespace rotavo {

using namespace platform;

void PistonCrusher::Reflect(Fields& fields) {
    fields.Field("startDelay", startDelay, Range::SECONDS);
    fields.Field("idleTime", idleTime, Range::SECONDS);
    fields.Field("crushTime", crushTime, Range::SECONDS);
    fields.Field("motors", motors);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void PistonCrusher::Start() {
    Enter(PistonCrusherState::DELAY);
}

void PistonCrusher::FixedUpdate() {
    stateTime += Time::FixedDeltaTime();
    switch (state) {
        case PistonCrusherState::DELAY:
            if (stateTime > startDelay) {
                Enter(PistonCrusherState::IDLE);
                ReverseMotors();
            }
            break;
        case PistonCrusherState::IDLE:
            // The pistons run on; only the clock changes.
            if (stateTime > idleTime) Enter(PistonCrusherState::CRUSHING);
            break;
        case PistonCrusherState::CRUSHING:
            if (stateTime > crushTime) {
                Enter(PistonCrusherState::IDLE);
                // With the default times of 2 s each, the pistons run about 4 s one way before
                // this turns them back.
                ReverseMotors();
            }
            break;
    }
}

void PistonCrusher::Enter(PistonCrusherState next) {
    state = next;
    stateTime = 0.f;
}

void PistonCrusher::ReverseMotors() {
    for (const Ref<SliderJoint2D>& joint : motors) {
        SliderJoint2D* slider = joint.Get();
        if (!slider) continue;
        // The motor is read, changed and set back whole, which keeps its other settings; a speed
        // of 3 becomes -3, then 3 again.
        JointMotor2D motor = slider->Motor();
        motor.motorSpeed = -motor.motorSpeed;
        slider->SetMotor(motor);
    }
}

}  // namespace rotavo
