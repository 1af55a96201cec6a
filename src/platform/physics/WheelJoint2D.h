#pragma once

#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

namespace rotavo::platform {

// A wheel (the connected body) on a vehicle (this joint's body): the wheel turns freely or by
// its motor (positive speeds turn it counter-clockwise, degrees per second) and rides on a
// springy suspension along the suspension angle, measured in the vehicle object's space.
class WheelJoint2D final : public Joint2D {
public:
    void Reflect(Fields& fields) override;

    JointSuspension2D Suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D suspension);
    bool UseMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D Motor() const { return motor_; }
    // Takes effect at once, also on a running joint.
    void SetMotor(JointMotor2D motor);

    // The wheel's spin relative to the vehicle, degrees per second.
    float JointSpeed() const;
    // How far the suspension gave way (metres).
    float JointTranslation() const;

protected:
    b2Joint* CreateJoint(const JointFrames& frames) override;

private:
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

}  // namespace rotavo::platform
