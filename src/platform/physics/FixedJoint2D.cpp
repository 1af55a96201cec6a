/*
 * Welds the own body to the connected one at the angle measured on placing; its setters rebuild
 * the joint, which keeps that angle.
 */
#include "platform/physics/FixedJoint2D.h"

#include "platform/physics/Box2DConvert.h"

namespace rotavo::platform {

void FixedJoint2D::Reflect(Fields& fields) {
    Joint2D::Reflect(fields);
    fields.Field("dampingRatio", dampingRatio_, Range::RATIO);
    fields.Field("frequency", frequency_, Range::NON_NEGATIVE);
}

b2Joint* FixedJoint2D::CreateJoint(const JointFrames& frames) {
    b2WeldJointDef def;
    def.localAnchorA = ToB2(frames.connectedAnchor);
    def.localAnchorB = ToB2(frames.ownAnchor);
    def.referenceAngle = frames.referenceAngle;
    // With frequency 0 the definition keeps its zero stiffness and damping, which Box2D solves as
    // a rigid weld. Otherwise the helper derives both from the bodies' inertia.
    if (frequency_ > 0.f)
        b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, frames.connected,
                           frames.own);
    return Make(def, frames.connected, frames.own);
}

void FixedJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Rebuild();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Rebuild();
}

}  // namespace rotavo::platform
