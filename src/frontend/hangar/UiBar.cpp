/*
 * On each refresh the bar reads two bound levels, one in use and one paid for, and gives every
 * child image the sprite that its position calls for.
 */
#include "frontend/hangar/UiBar.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace rotavo {

using namespace platform;

void UiBar::Reflect(Fields& fields) {
    PropertySolver::Reflect(fields);
    fields.Field("onSprite", onSprite);
    fields.Field("unlockedSprite", unlockedSprite);
    fields.Field("offSprite", offSprite);
    fields.Field("unlockedPath", unlockedPath);
}

// With level 2 and unlocked 4, images 0 and 1 are on, 2 and 3 unlocked, the rest off. The level is
// tested first, so it wins where both apply.
const SpriteRef& UiBar::SpriteFor(int k, int level, int unlocked) const {
    if (k < level) return onSprite;
    if (k < unlocked) return unlockedSprite;
    return offSprite;
}

void UiBar::Refresh() {
    // The flag, not an empty list, marks the search as done, so children added later are not
    // picked up.
    if (!lookedForImages) {
        lookedForImages = true;
        for (Transform* child : transform().Children())
            if (auto* image = child->gameObject().GetComponent<ui::Image>())
                images.emplace_back(image);
    }
    int level = GetIntValue();
    int unlocked = GetIntValue(unlockedPath);
    for (size_t k = 0; k < images.size(); ++k)
        if (ui::Image* image = images[k].Get())
            image->sprite = SpriteFor(static_cast<int>(k), level, unlocked);
}

}  // namespace rotavo
