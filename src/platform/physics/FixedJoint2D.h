#pragma once

#include "platform/physics/Joint2D.h"

namespace rotavo::platform {

// Holds its body at a fixed place and angle relative to the connected body; rigid with frequency
// 0, springy above.
class FixedJoint2D final : public Joint2D {
public:
    void Reflect(Fields& fields) override;

    float Frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float DampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(const JointFrames& frames) override;

private:
    float dampingRatio_ = 0.f;
    float frequency_ = 0.f;
};

}  // namespace rotavo::platform
