/*
 * Holds an object's position and depth angle within per-axis limits, every frame. Update clamps
 * the restricted position axes and writes them back in one go, then clamps the angle, which
 * SignedAngle first folds around zero so that limits on either side of upright work.
 */
#include "hazards/scenery/ConstraintTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace rotavo {

using namespace platform;

void ConstraintTransform::Reflect(Fields& fields) {
    fields.Field("restrictPositionX", restrictPositionX);
    fields.Field("restrictPositionY", restrictPositionY);
    fields.Field("restrictPositionZ", restrictPositionZ);
    fields.Field("restrictRotationX", restrictRotationX);
    fields.Field("restrictRotationY", restrictRotationY);
    fields.Field("restrictRotationZ", restrictRotationZ);
    fields.Field("maxPosition", maxPosition);
    fields.Field("minPosition", minPosition);
    fields.Field("maxRotation", maxRotation);
    fields.Field("minRotation", minRotation);
}

// fmod keeps the sign of its input, so negative results are lifted by 360 before the upper half is
// folded down: 350 gives -10, -190 gives 170, and 180 stays 180.
float ConstraintTransform::SignedAngle(float degrees) {
    float angle = std::fmod(degrees, 360.f);
    if (angle < 0.f) angle += 360.f;
    return angle > 180.f ? angle - 360.f : angle;
}

void ConstraintTransform::Update() {
    Transform& t = transform();
    Vector3 position = t.Position();
    // std::clamp requires the minimum to be no greater than the maximum on each restricted axis.
    if (restrictPositionX) position.x = std::clamp(position.x, minPosition.x, maxPosition.x);
    if (restrictPositionY) position.y = std::clamp(position.y, minPosition.y, maxPosition.y);
    if (restrictPositionZ) position.z = std::clamp(position.z, minPosition.z, maxPosition.z);
    if (restrictPositionX || restrictPositionY || restrictPositionZ) t.SetPosition(position);

    // Depth first, then x and y: each restricted axis leaves only its own angle.
    if (restrictRotationZ)
        t.SetRotation(std::clamp(SignedAngle(t.Rotation()), minRotation.z, maxRotation.z));
    if (restrictRotationX || restrictRotationY) t.SetRotation(0.f);
}

}  // namespace rotavo
