#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/render/SpriteRef.h"

namespace rotavo {

// The in-level row of armour icons: one icon per armour level of the selected model, filled for
// each point of health above 1. Each icon is an image among its direct children.
class ArmorIndicator : public platform::Component {
public:
    int armorValue = 0;
    platform::SpriteRef armorEnabledSprite;
    platform::SpriteRef armorDisabledSprite;

    void Reflect(platform::Fields& fields) override;

    void UpdateArmor(int health);
};

}  // namespace rotavo
