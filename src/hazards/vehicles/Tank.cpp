/*
 * Start gathers the wheel joints once; each frame the mean spin of their connected bodies goes to
 * the Animator as a parameter.
 */
#include "hazards/vehicles/Tank.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Animator.h"

namespace rotavo {

using namespace platform;

void Tank::Start() {
    anim = GetComponent<Animator>();
    for (WheelJoint2D* joint : gameObject().GetComponents<WheelJoint2D>())
        wheelJoints.emplace_back(joint);
}

void Tank::Update() {
    if (Animator* animator = anim.Get())
        animator->SetFloat("tankWheelAngularVelocity", WheelAngularVelocity());
}

float Tank::WheelAngularVelocity() const {
    float sum = 0.f;
    int wheels = 0;
    for (const Ref<WheelJoint2D>& ref : wheelJoints) {
        const WheelJoint2D* joint = ref.Get();
        const Rigidbody2D* wheel = joint ? joint->ConnectedBody() : nullptr;
        // A missing joint or body is left out of both sum and count: 90, 110 and a lost wheel give
        // 100, not 67. Opposite spins cancel out.
        if (!wheel) continue;
        sum += wheel->AngularVelocity();
        ++wheels;
    }
    // No wheels, no tracks running (rather than a mean of nothing).
    return wheels > 0 ? sum / static_cast<float>(wheels) : 0.f;
}

}  // namespace rotavo
