/*
 * Drives a Box2D revolute joint from settings kept in degrees, which are converted to radians on
 * the way in and back on the way out. The fields hold the settings, so a setter works with or
 * without a live joint: it stores the value and, if a joint exists, changes it in place without a
 * rebuild. CreateJoint reads the same fields whenever the joint is made.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"

namespace rotavo::platform {

namespace {

// How close to a limit counts as being at it: the solver's own angular tolerance.
constexpr float LIMIT_TOLERANCE = b2_angularSlop * RAD2DEG;

// The cast is unchecked; it holds because CreateJoint makes nothing but revolute joints here.
b2RevoluteJoint* Revolute(b2Joint* joint) {
    return static_cast<b2RevoluteJoint*>(joint);
}

}  // namespace

void HingeJoint2D::Reflect(Fields& fields) {
    Joint2D::Reflect(fields);
    fields.Field("useMotor", useMotor_);
    fields.Field("motor", motor_);
    fields.Field("useLimits", useLimits_);
    fields.Field("limits", limits_);
}

b2Joint* HingeJoint2D::CreateJoint(const JointFrames& frames) {
    b2RevoluteJointDef def;
    def.localAnchorA = ToB2(frames.connectedAnchor);
    def.localAnchorB = ToB2(frames.ownAnchor);
    def.referenceAngle = frames.referenceAngle;
    def.enableLimit = useLimits_;
    // Box2D needs lower <= upper, so limits given as 30 and -10 are ordered to -10 and 30.
    def.lowerAngle = std::min(limits_.min, limits_.max) * DEG2RAD;
    def.upperAngle = std::max(limits_.min, limits_.max) * DEG2RAD;
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * DEG2RAD;
    def.maxMotorTorque = motor_.maxMotorTorque;
    return Make(def, frames.connected, frames.own);
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (Box2DJoint()) Revolute(Box2DJoint())->EnableMotor(use);
}

void HingeJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!Box2DJoint()) return;
    Revolute(Box2DJoint())->SetMotorSpeed(motor.motorSpeed * DEG2RAD);
    Revolute(Box2DJoint())->SetMaxMotorTorque(motor.maxMotorTorque);
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (Box2DJoint()) Revolute(Box2DJoint())->EnableLimit(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    if (Box2DJoint())
        Revolute(Box2DJoint())
            ->SetLimits(std::min(limits.min, limits.max) * DEG2RAD,
                        std::max(limits.min, limits.max) * DEG2RAD);
}

// Measured from the reference angle, which a rebuild keeps, so the reading does not jump back to
// 0; without a joint it is 0.
float HingeJoint2D::JointAngle() const {
    return Box2DJoint() ? Revolute(Box2DJoint())->GetJointAngle() * RAD2DEG : 0.f;
}

float HingeJoint2D::JointSpeed() const {
    return Box2DJoint() ? Revolute(Box2DJoint())->GetJointSpeed() * RAD2DEG : 0.f;
}

float HingeJoint2D::ReferenceAngle() const {
    return Box2DJoint() ? Revolute(Box2DJoint())->GetReferenceAngle() * RAD2DEG : 0.f;
}

JointLimitState2D HingeJoint2D::LimitState() const {
    if (!useLimits_ || !Box2DJoint()) return JointLimitState2D::Inactive;
    float lower = std::min(limits_.min, limits_.max), upper = std::max(limits_.min, limits_.max);
    // The tolerance is 2 degrees, so limits of 0 and 3 count as equal. This test comes first
    // because the two zones below would overlap. With 0 and 90, an angle of 1.5 is at the lower
    // limit and 88.5 at the upper.
    if (upper - lower < 2.f * LIMIT_TOLERANCE) return JointLimitState2D::EqualLimits;
    float angle = JointAngle();
    if (angle <= lower + LIMIT_TOLERANCE) return JointLimitState2D::LowerLimit;
    if (angle >= upper - LIMIT_TOLERANCE) return JointLimitState2D::UpperLimit;
    return JointLimitState2D::Inactive;
}

}  // namespace rotavo::platform
