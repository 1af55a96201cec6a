#pragma once

#include "platform/physics/Joint2D.h"

namespace rotavo::platform {

// Keeps the anchors at a fixed distance, or at most that far apart (a rope) with
// maxDistanceOnly. With automatic distance it is the anchors' distance when the joint is made.
class DistanceJoint2D final : public Joint2D {
public:
    void Reflect(Fields& fields) override;

    float Distance() const { return distance_; }
    void SetDistance(float distance);
    bool MaxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool ropeLike);

protected:
    b2Joint* CreateJoint(const JointFrames& frames) override;

private:
    float distance_ = 1.f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace rotavo::platform
