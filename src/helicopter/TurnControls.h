#pragma once

#include "helicopter/ControlScheme.h"

namespace rotavo {

// Tilt and thrust: holding the pointer left or right of the helicopter turns it that way and
// opens the throttle; without input the thrust is too weak to hold the height.
class TurnControls : public ControlScheme {
public:
    enum Move { NONE = 0, LEFT = 1, RIGHT = 2 };

    static constexpr float GRAVITY_SCALE = 0.75f;
    static constexpr float TORQUE = 1000.f;
    static constexpr float IDLE_THRUST = 0.5f;
    static constexpr float FULL_THRUST = 2.f;

    float baseForce = 0.f;
    // Where the pointer is, seen from the helicopter.
    int move = NONE;

    bool ReadControls() override;
    void MovePlayer() override;
    void OnStart() override;
};

}  // namespace rotavo
