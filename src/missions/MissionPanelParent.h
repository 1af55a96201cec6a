#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The front end's list of the player's missions, one panel each with a reroll control.
class MissionPanelParent : public platform::Component {
public:
    // A mission was swapped for another: the old panel goes, the new one is built.
    virtual void OnMissionReroll() = 0;
};

}  // namespace rotavo
