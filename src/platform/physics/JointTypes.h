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
        fields.Field("maxMotorTorque", maxMotorTorque, Range::NON_NEGATIVE);
    }
};

// Hinge limits in degrees, relative to the angle the bodies had when the joint was made.
struct JointAngleLimits2D {
    float min = 0.f;
    float max = 359.f;

    void Reflect(Fields& fields) {
        fields.Field("min", min, Range::DEGREES);
        fields.Field("max", max, Range::DEGREES);
        fields.Require(min <= max, {"min", "max"}, "the lower limit is above the upper one");
    }
};

// Slider limits in metres along the slide direction.
struct JointTranslationLimits2D {
    float min = 0.f;
    float max = 0.f;

    void Reflect(Fields& fields) {
        fields.Field("min", min, Range::WORLD);
        fields.Field("max", max, Range::WORLD);
        fields.Require(min <= max, {"min", "max"}, "the lower limit is above the upper one");
    }
};

// A wheel's springy suspension; angle is the world direction it gives way in, in degrees.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.f;
    float angle = 90.f;

    void Reflect(Fields& fields) {
        fields.Field("dampingRatio", dampingRatio, Range::RATIO);
        fields.Field("frequency", frequency, Range::NON_NEGATIVE);
        fields.Field("angle", angle, Range::DEGREES);
    }
};

enum class JointLimitState2D { Inactive, LowerLimit, UpperLimit, EqualLimits };

}  // namespace rotavo::platform
