/*
 * Ties four component classes to string keys in the registry. The keys are separate from the class
 * names, so a renamed class keeps working with content as long as its string stays.
 */
#include "level/CameraComponents.h"

#include "level/FollowCameraX.h"
#include "level/FollowPlayer.h"
#include "level/FollowPlayerX.h"
#include "level/PositionalScreenShake.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterCameraComponents() {
    ComponentRegistry::Register<FollowPlayer>("FollowPlayer");
    ComponentRegistry::Register<FollowPlayerX>("FollowPlayerX");
    ComponentRegistry::Register<FollowCameraX>("FollowCameraX");
    ComponentRegistry::Register<PositionalScreenShake>("PositionalScreenShake");
}

}  // namespace rotavo
