#include "missions/MissionManager.h"

#include "platform/engine/Logger.h"

namespace rotavo {

platform::Ref<MissionManager> MissionManager::Instance;

void MissionManager::Event(const MissionEvent& event) {
    if (MissionManager* manager = Instance.Get()) {
        manager->LaunchEvent(event);
    } else {
        platform::Logger::Warning("No MissionManager instance found");
    }
}

void MissionManager::LaunchEvent(const MissionEvent& /*event*/) {}

void MissionManager::Reflect(platform::Fields& /*fields*/) {}

void MissionManager::Awake() {
    Instance = platform::Ref<MissionManager>(this);
}

}  // namespace rotavo
