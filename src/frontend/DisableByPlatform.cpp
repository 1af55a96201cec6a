/*
 * Switches its object off on waking when the running platform is in the content's list; an empty
 * list changes nothing.
 */
#include "frontend/DisableByPlatform.h"

#include "frontend/PlatformSwitch.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

namespace rotavo {

void DisableByPlatform::Reflect(platform::Fields& fields) {
    fields.Field("disableForPlatforms", disableForPlatforms);
}

void DisableByPlatform::Awake() {
    if (IsPlatformListed(disableForPlatforms)) gameObject().SetActive(false);
}

}  // namespace rotavo
