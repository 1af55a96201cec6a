#pragma once

#include "platform/engine/Fields.h"

namespace rotavo::platform {

// A joint motor: the speed it drives towards (degrees per second for hinges and wheels, metres
// per second for sliders) and the most torque (N m; for sliders force, N) it may use.
struct JointMotor2D {
    float motorSpeed = 0.f;
    float maxMotorTorque = 10000.f;

    void Reflect(Fields& fields) {
        fields.Field("motorSpeed", motorSpeed);
        fields.Field("maxMotorTorque", maxMotorTorque);
    }
};

// Hinge limits in degrees, relative to the angle the bodies had when the joint was made.
struct JointAngleLimits2D {
    float min = 0.f;
    float max = 359.f;

    void Reflect(Fields& fields) {
        fields.Field("min", min);
        fields.Field("max", max);
    }
};

// Slider limits in metres along the slide direction.
struct JointTranslationLimits2D {
    float min = 0.f;
    float max = 0.f;

    void Reflect(Fields& fields) {
        fields.Field("min", min);
        fields.Field("max", max);
    }
};

// A wheel's springy suspension; angle is the world direction it gives way in, in degrees.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.f;
    float angle = 90.f;

    void Reflect(Fields& fields) {
        fields.Field("dampingRatio", dampingRatio);
        fields.Field("frequency", frequency);
        fields.Field("angle", angle);
    }
};

enum class JointLimitState2D { Inactive, LowerLimit, UpperLimit, EqualLimits };

}  // namespace rotavo::platform
