#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Turns its object steadily about the depth axis (fans, radar dishes, wind wheels).
class ConstantRotation : public platform::Component {
public:
    float rotationSpeed = 50.f;  // degrees a second, counter-clockwise

    void Reflect(platform::Fields& fields) override;
    void Update() override;
};

}  // namespace rotavo
