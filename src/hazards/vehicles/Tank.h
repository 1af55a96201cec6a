#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Animator;
class WheelJoint2D;
}  // namespace platform

// A tank whose tracks run as fast as its wheels turn.
class Tank : public platform::Component {
public:
    std::vector<platform::Ref<platform::WheelJoint2D>> wheelJoints;

    void Start() override;
    void Update() override;

    // The mean spin of the wheels (degrees per second, counter-clockwise positive); 0 without any.
    float WheelAngularVelocity() const;

private:
    platform::Ref<platform::Animator> anim;
};

}  // namespace rotavo
