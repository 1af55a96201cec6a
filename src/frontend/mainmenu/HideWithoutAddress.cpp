/*
 * Looks up the chosen link's address once, in Awake, and deactivates the whole object when that
 * address is empty.
 */
#include "frontend/mainmenu/HideWithoutAddress.h"

#include "platform/engine/GameObject.h"

namespace rotavo {

void HideWithoutAddress::Reflect(platform::Fields& fields) {
    fields.Field("link", link);
}

void HideWithoutAddress::Awake() {
    if (WebLinks::Current().Address(link).empty()) gameObject().SetActive(false);
}

}  // namespace rotavo
