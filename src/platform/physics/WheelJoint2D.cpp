/*
 * Builds a Box2D wheel joint from the suspension and motor settings and passes later changes on to
 * it. The fields hold the settings whether or not a joint exists. Motor changes go straight to a
 * live joint, while a new suspension goes through Rebuild. Angles and speeds are in degrees here
 * and in radians in Box2D.
 */
#include "platform/physics/WheelJoint2D.h"

#include "platform/physics/Box2DConvert.h"

namespace rotavo::platform {

namespace {

b2WheelJoint* Wheel(b2Joint* joint) {
    return static_cast<b2WheelJoint*>(joint);
}

}  // namespace

void WheelJoint2D::Reflect(Fields& fields) {
    Joint2D::Reflect(fields);
    fields.Field("suspension", suspension_);
    fields.Field("useMotor", useMotor_);
    fields.Field("motor", motor_);
}

b2Joint* WheelJoint2D::CreateJoint(const JointFrames& frames) {
    float angle = suspension_.angle * DEG2RAD;
    // The joint uses the axis as given, so it must have length one whatever the transform does to
    // it. An angle of 90 gives (0, 1) in the object's own space.
    Vector2 direction =
        transform().TransformVector({std::cos(angle), std::sin(angle)}).Normalized();
    // Box2D's wheel joint sits on the vehicle (A) and carries the wheel (B).
    b2WheelJointDef def;
    def.localAnchorA = ToB2(frames.ownAnchor);
    def.localAnchorB = ToB2(frames.connectedAnchor);
    def.localAxisA = frames.own->GetLocalVector(ToB2(direction));
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * DEG2RAD;
    def.maxMotorTorque = motor_.maxMotorTorque;
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio,
                      frames.own, frames.connected);
    return Make(def, frames.own, frames.connected);
}

void WheelJoint2D::SetSuspension(JointSuspension2D suspension) {
    suspension_ = suspension;
    // The axis and the stiffness are worked out in CreateJoint, so a changed suspension needs the
    // joint made anew.
    Rebuild();
}

void WheelJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (Box2DJoint()) Wheel(Box2DJoint())->EnableMotor(use);
}

void WheelJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!Box2DJoint()) return;
    Wheel(Box2DJoint())->SetMotorSpeed(motor.motorSpeed * DEG2RAD);
    Wheel(Box2DJoint())->SetMaxMotorTorque(motor.maxMotorTorque);
}

float WheelJoint2D::JointSpeed() const {
    return Box2DJoint() ? Wheel(Box2DJoint())->GetJointAngularSpeed() * RAD2DEG : 0.f;
}

float WheelJoint2D::JointTranslation() const {
    return Box2DJoint() ? Wheel(Box2DJoint())->GetJointTranslation() : 0.f;
}

}  // namespace rotavo::platform
