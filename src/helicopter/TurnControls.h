#pragma once

#include "helicopter/ControlScheme.h"

namespace rotavo {

class SimpleRotavoControls;

// Tilt and thrust: holding the pointer left or right of the helicopter turns it that way and
// opens the throttle; without input the thrust is too weak to hold the height. The keys, a
// controller, the on-screen stick and a tap on the helicopter (the tool switch) work as in the
// helicopter's default scheme, which this one hands them to; the helicopter then flies by that
// scheme's forces until the pointer steers again (and from the spawn until the first steering,
// so an untouched helicopter hovers). Like every scheme, it gives no thrust while the engine is
// stalled.
class TurnControls : public ControlScheme {
public:
    enum Move { NONE = 0, LEFT = 1, RIGHT = 2 };

    static constexpr float GRAVITY_SCALE = 0.75f;
    // Angular acceleration of the turn (radians per second squared): the torque follows the
    // body's inertia, so light and heavy models turn alike, at about 115 degrees a second
    // against the body's angular drag.
    static constexpr float TURN_ACCELERATION = 40.f;
    static constexpr float IDLE_THRUST = 0.5f;
    static constexpr float FULL_THRUST = 2.f;

    float baseForce = 0.f;
    // Where the pointer is, seen from the helicopter.
    int move = NONE;
    // The default scheme of the same helicopter, found at the start (enabled or not).
    platform::Ref<SimpleRotavoControls> keysAndPad;

    bool ReadControls() override;
    void MovePlayer() override;
    void OnStart() override;

private:
    // The default scheme's forces fly the helicopter, not the pointer's.
    void HandOver(bool toDefault);

    bool defaultFlies = false;
};

}  // namespace rotavo
