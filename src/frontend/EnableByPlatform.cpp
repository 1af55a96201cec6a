/*
 * Switches its object off on waking unless the running platform is listed, so an empty list hides
 * it everywhere.
 */
#include "frontend/EnableByPlatform.h"

#include "frontend/PlatformSwitch.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

void EnableByPlatform::Reflect(platform::Fields& fields) {
    fields.Field("platforms", platforms);
}

void EnableByPlatform::Awake() {
    if (!IsPlatformListed(platforms)) gameObject().SetActive(false);
}

}  // namespace rotavo
