/*
 * Looks up the mission manager once at the start and launches a BARREL_EXPLODE event through it;
 * with no manager the explosion is not reported.
 */
#include "hazards/ExplosiveBarrel.h"

#include "missions/MissionManager.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using namespace platform;

void ExplosiveBarrel::Start() {
    missionManager = SceneManager::FindObjectOfType<MissionManager>();
}

void ExplosiveBarrel::OnExplode() {
    if (MissionManager* missions = missionManager.Get())
        missions->LaunchEvent(MissionEvent(MissionEventType::BARREL_EXPLODE));
}

}  // namespace rotavo
