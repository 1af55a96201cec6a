#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// Keeps the body on its object below a top speed (a blast can throw bodies far too fast).
class MaxSpeed : public platform::Component {
public:
    float maxSpeed = 20.f;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::Rigidbody2D> body;
};

}  // namespace rotavo
