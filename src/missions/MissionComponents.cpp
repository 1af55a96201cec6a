/*
 * Ties each mission component class to the name content uses for it; a name has to be registered
 * before it can be looked up.
 */
#include "missions/MissionComponents.h"

#include "missions/MissionManager.h"
#include "missions/MissionPanel.h"
#include "missions/MissionProgress.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

void RegisterMissionComponents() {
    platform::ComponentRegistry::Register<MissionManager>("MissionManager");
    platform::ComponentRegistry::Register<MissionProgress>("MissionProgress");
    platform::ComponentRegistry::Register<MissionPanel>("MissionPanel");
}

}  // namespace rotavo
