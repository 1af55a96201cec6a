/*
 * Finds the scene's DesertLand in OnStart and uses it to work out spawn heights and angles;
 * without one, positions pass through unchanged and the rotation is 0.
 */
#include "level/desert/DesertLevelConfig.h"

#include "level/desert/DesertLand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"

namespace rotavo {

using namespace platform;

void DesertLevelConfig::OnStart() {
    land = SceneManager::FindObjectOfType<DesertLand>();
    if (!land)
        Logger::Warning("No DesertLand in scene \"" + gameObject().scene().Name() +
                        "\": the desert's modules stand on a flat strip");
}

Vector3 DesertLevelConfig::GetSpawnPosition(Vector3 pos) {
    const DesertLand* ground = land.Get();
    if (!ground) return pos;
    float groundY = ground->GetPositionAt(pos.x).y;
    // Only the ground's height above the land is added: ground at 7, land at 5 and pos.y 1 give 3.
    return {pos.x, groundY - ground->transform().Position().y + pos.y, pos.z};
}

float DesertLevelConfig::GetSpawnRotation(Vector3 pos) {
    const DesertLand* ground = land.Get();
    return ground ? ground->GetRotationAt(pos) : 0.f;
}

}  // namespace rotavo
