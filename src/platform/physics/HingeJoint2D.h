#pragma once

#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

namespace rotavo::platform {

// Lets its body turn about the anchor relative to the connected body, optionally driven by a
// motor (positive speeds turn counter-clockwise) and kept between angle limits.
class HingeJoint2D final : public Joint2D {
public:
    void Reflect(Fields& fields) override;

    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return motor_; }
    // Takes effect at once, also on a running joint.
    void SetMotor(JointMotor2D motor);
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointAngleLimits2D Limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);

    // The own body's turn relative to the connected body since the joint was made (degrees).
    float JointAngle() const;
    float JointSpeed() const;  // degrees per second
    JointLimitState2D LimitState() const;
    float ReferenceAngle() const;

protected:
    b2Joint* CreateJoint(const JointFrames& frames) override;

private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace rotavo::platform
