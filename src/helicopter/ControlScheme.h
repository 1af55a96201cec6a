#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class PlayerLogic;

// Turns the player's input into the helicopter's forces. PlayerLogic drives the first enabled
// scheme of the helicopter: OnStart once, ReadControls every frame, MovePlayer every physics step.
class ControlScheme : public platform::Component {
public:
    platform::Ref<PlayerLogic> playerLogic;

    // True when the player steers this frame.
    virtual bool ReadControls() = 0;
    // Applies this step's forces to the main body.
    virtual void MovePlayer() = 0;
    virtual void OnStart() = 0;

protected:
    // The sum of the masses of every body of the helicopter, its own and its children's.
    float HelicopterMass() const;
};

}  // namespace rotavo
