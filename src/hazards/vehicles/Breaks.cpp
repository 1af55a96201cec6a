#include "hazards/vehicles/Breaks.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/WheelJoint2D.h"

namespace rotavo {

using namespace platform;

void Breaks::Reflect(Fields& fields) {
    fields.Field("breakState", breakState);
    fields.Operation("ActivateBreaks", [this] { ActivateBreaks(); });
    fields.Operation("DeactivateBreaks", [this] { DeactivateBreaks(); });
}

void Breaks::Start() {
    for (WheelJoint2D* joint : gameObject().GetComponents<WheelJoint2D>())
        wheelJoints.emplace_back(joint);
}

void Breaks::FixedUpdate() {
    for (const Ref<WheelJoint2D>& ref : wheelJoints) {
        WheelJoint2D* joint = ref.Get();
        if (!joint) continue;
        if (breakState == BreakState::INACTIVE) {
            joint->SetUseMotor(false);
            continue;
        }
        joint->SetUseMotor(true);
        // A motor at rest keeps its torque and holds the wheel; a driving one is let go.
        if (joint->Motor().motorSpeed > 0.f) joint->SetMotor({0.f, 0.f});
    }
}

}  // namespace rotavo
