/*
 * Each health report redraws the whole row, with armour points deciding which icons are filled and
 * the selected model's armour level deciding how many are visible.
 */
#include "helicopter/ArmorIndicator.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"

namespace rotavo {

using namespace platform;

void ArmorIndicator::Reflect(Fields& fields) {
    fields.Field("armorEnabledSprite", armorEnabledSprite);
    fields.Field("armorDisabledSprite", armorDisabledSprite);
    fields.Property("armorValue", [this] { return armorValue; });
}

void ArmorIndicator::UpdateArmor(int health) {
    // The last point of health has no icon: losing it is the crash.
    if (health - 1 < 0) return;
    // With armour 3 and health 3 this is 2: two icons filled, the third empty, further ones
    // hidden.
    armorValue = health - 1;
    int armor = GlobalPlayerState::Instance().SelectedRotavo().Armor;
    int index = 0;
    for (Transform* child : transform().Children()) {
        auto* icon = child->gameObject().GetComponent<ui::Image>();
        // A child without an image takes no place in the count.
        if (!icon) continue;
        icon->sprite = index < armorValue ? armorEnabledSprite : armorDisabledSprite;
        icon->SetEnabled(index < armor);
        ++index;
    }
}

}  // namespace rotavo
