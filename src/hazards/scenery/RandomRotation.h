#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Gives repeated props a turn of their own on the first frame, so copies do not look stamped.
class RandomRotation : public platform::Component {
public:
    float startAngle = 0.f;
    float endAngle = 360.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
};

}  // namespace rotavo
