#pragma once

#include "missions/MissionEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

// Hands every game event to the player's current missions, pays completed ones and draws new
// ones. One per scene that has missions; `Instance` is the current scene's.
class MissionManager : public platform::Component {
public:
    static platform::Ref<MissionManager> Instance;

    // Sends the event to the current scene's manager; without one the event is dropped.
    static void Event(const MissionEvent& event);
    void LaunchEvent(const MissionEvent& event);

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
};

}  // namespace rotavo
