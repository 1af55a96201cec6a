#include "missions/MissionComponents.h"

#include "missions/MissionManager.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

void RegisterMissionComponents() {
    platform::ComponentRegistry::Register<MissionManager>("MissionManager");
}

}  // namespace rotavo
