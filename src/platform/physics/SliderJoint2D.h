#pragma once

#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

namespace rotavo::platform {

// Lets its body slide along a line through the anchor without turning relative to the connected
// body. The line's angle (degrees) is measured in the connected object's space, or in world space
// without a connected body. Motor speeds are metres per second; maxMotorTorque is a force here.
class SliderJoint2D final : public Joint2D {
public:
    void Reflect(Fields& fields) override;

    float Angle() const { return angle_; }
    void SetAngle(float degrees);
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointTranslationLimits2D Limits() const { return limits_; }
    void SetLimits(JointTranslationLimits2D limits);

    // Along the line, from where the joint was made (metres) and per second.
    float JointTranslation() const;
    float JointSpeed() const;
    JointLimitState2D LimitState() const;

protected:
    b2Joint* CreateJoint(const JointFrames& frames) override;

private:
    float angle_ = 0.f;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
};

}  // namespace rotavo::platform
