#pragma once

#include "platform/physics/Joint2D.h"

namespace rotavo::platform {

// Pulls its body's anchor towards the connected anchor like a spring of the given rest length;
// rigid with frequency 0. With automatic distance the rest length is the anchors' distance when
// the joint is made.
class SpringJoint2D final : public Joint2D {
public:
    void Reflect(Fields& fields) override;

    float Distance() const { return distance_; }
    void SetDistance(float distance);
    float Frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float DampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

protected:
    b2Joint* CreateJoint(const JointFrames& frames) override;

private:
    float distance_ = 0.005f;
    bool autoConfigureDistance_ = true;
    float dampingRatio_ = 0.f;
    float frequency_ = 1.f;
};

}  // namespace rotavo::platform
