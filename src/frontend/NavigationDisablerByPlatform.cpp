/*
 * On a listed platform, copies each linked button's normal tint over its highlighted one at start,
 * skipping references that are empty. The copy is made once, so later changes to the normal tint
 * do not carry over.
 */
#include "frontend/NavigationDisablerByPlatform.h"

#include "frontend/PlatformSwitch.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Selectable.h"

namespace rotavo {

using namespace platform;

void NavigationDisablerByPlatform::Reflect(Fields& fields) {
    fields.Field("platforms", platforms);
    fields.Field("buttons", buttons);
}

void NavigationDisablerByPlatform::Start() {
    if (!IsPlatformListed(platforms)) return;
    for (const Ref<ui::Selectable>& button : buttons)
        if (ui::Selectable* selectable = button.Get())
            selectable->colors.highlightedColor = selectable->colors.normalColor;
}

}  // namespace rotavo
