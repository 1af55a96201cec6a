#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Keeps an object's position and angle inside limits (a swinging sign that may not flip over).
// The world is flat: only the depth axis turns, so restricting the x or y angle pins the
// object upright about that axis, which clears the depth angle.
class ConstraintTransform : public platform::Component {
public:
    bool restrictPositionX = false;
    bool restrictPositionY = false;
    bool restrictPositionZ = false;
    bool restrictRotationX = false;
    bool restrictRotationY = false;
    bool restrictRotationZ = false;
    platform::Vector3 maxPosition;
    platform::Vector3 minPosition;
    platform::Vector3 maxRotation;
    platform::Vector3 minRotation;

    void Reflect(platform::Fields& fields) override;
    void Update() override;

    // An angle in 0..360 read as -180..180.
    static float SignedAngle(float degrees);
};

}  // namespace rotavo
