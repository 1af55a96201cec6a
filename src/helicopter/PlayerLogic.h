#pragma once

// The helicopter controller. The flight model implements this class and owns this file; the
// level run only reads the controller's state and holds a spawned helicopter still.

#include "platform/engine/Component.h"

namespace rotavo {

class PlayerLogic : public platform::Component {
public:
    enum class PlayerState { SPAWNED, IDLE, MOVING, DEAD, STALLING };

    PlayerState state = PlayerState::SPAWNED;
    // A stationary helicopter does not fly.
    bool stationary = false;

    void SetStationary(bool value);
    bool IsDead() const;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::PlayerLogic::PlayerState, "SPAWNED", "IDLE", "MOVING", "DEAD",
                  "STALLING");
