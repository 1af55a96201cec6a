#pragma once

// The camera follower implements this class and owns this file. The level run starts the intro
// drive, waits for it to end and moves the camera to a respawned helicopter.

#include "platform/engine/Component.h"

namespace rotavo {

class PlayerLogic;

class FollowPlayer : public platform::Component {
public:
    // Starts the camera's intro drive over the level.
    virtual void InitCamera() = 0;
    // True until the intro drive ends or is skipped.
    virtual bool CameraDriveActive() const = 0;
    // Moves the camera to a helicopter spawned by a continue.
    virtual void OnContinue(PlayerLogic* player) = 0;
};

}  // namespace rotavo
