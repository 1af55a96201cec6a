/*
 * Builds a Box2D distance joint that is springy at a positive frequency and a rigid rod otherwise.
 * Each setter here stores its value and rebuilds the joint, so that CreateJoint works out the
 * whole definition again.
 */
#include "platform/physics/SpringJoint2D.h"

#include <cfloat>

#include "platform/physics/Box2DConvert.h"

namespace rotavo::platform {

void SpringJoint2D::Reflect(Fields& fields) {
    Joint2D::Reflect(fields);
    fields.Field("distance", distance_, Range::DISTANCE);
    fields.Field("autoConfigureDistance", autoConfigureDistance_);
    fields.Field("dampingRatio", dampingRatio_, Range::RATIO);
    fields.Field("frequency", frequency_, Range::NON_NEGATIVE);
}

b2Joint* SpringJoint2D::CreateJoint(const JointFrames& frames) {
    b2DistanceJointDef def = DistanceDef(frames, autoConfigureDistance_, distance_);
    if (frequency_ > 0.f) {
        // The widest possible range leaves the length to the spring alone, with no hard stop.
        def.minLength = 0.f;
        def.maxLength = FLT_MAX;
        // Turns hertz and damping ratio into stiffness and damping using both bodies' masses at
        // this moment.
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, frames.connected,
                          frames.own);
    } else {
        // Equal limits leave the length no play.
        def.minLength = def.maxLength = distance_;
    }
    return Make(def, frames.connected, frames.own);
}

void SpringJoint2D::SetDistance(float distance) {
    distance_ = distance;
    Rebuild();
}

void SpringJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Rebuild();
}

}  // namespace rotavo::platform
