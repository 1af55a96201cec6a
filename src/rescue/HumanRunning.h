#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// Keeps a person running back and forth at a constant speed, turning back at walls (layer "Wall")
// within reach of its "WallCheck" point.
class HumanRunning : public platform::Component {
public:
    static constexpr const char* WALL_CHECK = "WallCheck";

    float constantSpeed = 1.f;
    platform::Vector2 direction{1.f, 0.f};

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Run(platform::Rigidbody2D& rigidbody);
    bool WallAhead() const;
    void TurnBack(platform::Rigidbody2D& rigidbody);
    void FaceDirection();

    platform::Ref<platform::Rigidbody2D> body;
    platform::Ref<platform::Transform> wallCheck;
};

}  // namespace rotavo
