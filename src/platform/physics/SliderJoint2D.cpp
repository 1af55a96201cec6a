/*
 * Drives a Box2D prismatic joint from stored settings. CreateJoint turns the fields into a joint
 * definition, so settings made without a live joint take effect when one is created. The motor and
 * limit setters also pass their values to a live joint at once, while a new angle rebuilds the
 * joint, as Box2D fixes the axis at creation. Without a joint, the readings are 0 and the limit
 * state is inactive.
 */
#include "platform/physics/SliderJoint2D.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::platform {

namespace {

// The unchecked cast holds because CreateJoint makes no other kind of joint.
b2PrismaticJoint* Prismatic(b2Joint* joint) {
    return static_cast<b2PrismaticJoint*>(joint);
}

}  // namespace

void SliderJoint2D::Reflect(Fields& fields) {
    Joint2D::Reflect(fields);
    fields.Field("angle", angle_, Range::DEGREES);
    fields.Field("useMotor", useMotor_);
    fields.Field("motor", motor_);
    fields.Field("useLimits", useLimits_);
    fields.Field("limits", limits_);
}

b2Joint* SliderJoint2D::CreateJoint(const JointFrames& frames) {
    // An angle of 0 points along x and 90 along y.
    Vector2 direction{std::cos(angle_ * DEG2RAD), std::sin(angle_ * DEG2RAD)};
    // In the connected object's space, so a mirrored module mirrors its sliders too.
    if (Rigidbody2D* connected = ConnectedBody())
        direction = connected->transform().TransformVector(direction).Normalized();
    b2PrismaticJointDef def;
    // The connected body is A and this joint's own body is B, so the axis is fixed in the
    // connected body and the translation tells how far the own body has moved along it.
    def.localAnchorA = ToB2(frames.connectedAnchor);
    def.localAnchorB = ToB2(frames.ownAnchor);
    // The direction is in world space by now, while Box2D wants the axis in body A's local space.
    def.localAxisA = frames.connected->GetLocalVector(ToB2(direction));
    def.referenceAngle = frames.referenceAngle;
    def.enableLimit = useLimits_;
    // Box2D needs the lower limit first, so limits entered as 2 and -1 are used as -1 to 2. The
    // fields keep the order in which they were given.
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed;
    def.maxMotorForce = motor_.maxMotorTorque;
    return Make(def, frames.connected, frames.own);
}

void SliderJoint2D::SetAngle(float degrees) {
    angle_ = degrees;
    Rebuild();
}

void SliderJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (Box2DJoint()) Prismatic(Box2DJoint())->EnableMotor(use);
}

void SliderJoint2D::SetMotor(JointMotor2D motor) {
    motor_ = motor;
    if (!Box2DJoint()) return;
    Prismatic(Box2DJoint())->SetMotorSpeed(motor.motorSpeed);
    Prismatic(Box2DJoint())->SetMaxMotorForce(motor.maxMotorTorque);
}

void SliderJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (Box2DJoint()) Prismatic(Box2DJoint())->EnableLimit(use);
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D limits) {
    limits_ = limits;
    if (Box2DJoint())
        Prismatic(Box2DJoint())
            ->SetLimits(std::min(limits.min, limits.max), std::max(limits.min, limits.max));
}

float SliderJoint2D::JointTranslation() const {
    return Box2DJoint() ? Prismatic(Box2DJoint())->GetJointTranslation() : 0.f;
}

float SliderJoint2D::JointSpeed() const {
    return Box2DJoint() ? Prismatic(Box2DJoint())->GetJointSpeed() : 0.f;
}

// Worked out from the stored limits and the current translation, with Box2D's slop as tolerance.
// With a slop of 0.005 and limits of 0 and 1, 0.004 counts as the lower limit and 0.996 as the
// upper.
JointLimitState2D SliderJoint2D::LimitState() const {
    if (!useLimits_ || !Box2DJoint()) return JointLimitState2D::Inactive;
    float lower = std::min(limits_.min, limits_.max), upper = std::max(limits_.min, limits_.max);
    // Checked first, because the tolerance bands of limits this close overlap and one position
    // could match both.
    if (upper - lower < 2.f * b2_linearSlop) return JointLimitState2D::EqualLimits;
    float translation = JointTranslation();
    if (translation <= lower + b2_linearSlop) return JointLimitState2D::LowerLimit;
    if (translation >= upper - b2_linearSlop) return JointLimitState2D::UpperLimit;
    return JointLimitState2D::Inactive;
}

}  // namespace rotavo::platform
