/*
 * Ties two bodies with a Box2D distance joint whose length is either exact or only an upper bound,
 * and builds it again after each setter.
 */
#include "platform/physics/DistanceJoint2D.h"

#include "platform/physics/Box2DConvert.h"

namespace rotavo::platform {

void DistanceJoint2D::Reflect(Fields& fields) {
    Joint2D::Reflect(fields);
    fields.Field("distance", distance_, Range::DISTANCE);
    fields.Field("autoConfigureDistance", autoConfigureDistance_);
    fields.Field("maxDistanceOnly", maxDistanceOnly_);
}

b2Joint* DistanceJoint2D::CreateJoint(const JointFrames& frames) {
    b2DistanceJointDef def = DistanceDef(frames, autoConfigureDistance_, distance_);
    // DistanceDef may just have measured distance_, so the limits come after it: a distance of 3
    // allows 0 to 3 as a rope, otherwise exactly 3.
    def.minLength = maxDistanceOnly_ ? 0.f : distance_;
    def.maxLength = distance_;
    return Make(def, frames.connected, frames.own);
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = distance;
    Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool ropeLike) {
    maxDistanceOnly_ = ropeLike;
    Rebuild();
}

}  // namespace rotavo::platform
