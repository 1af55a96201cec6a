/*
 * Looks up a replacement for each sprite the figure currently shows, frame by frame, keeping the
 * loaded sheet between frames.
 */
#include "rescue/ReSkinAnimation.h"

#include "platform/render/SpriteRenderer.h"

namespace rotavo {

using namespace platform;

void ReSkinAnimation::Reflect(Fields& fields) {
    fields.Field("spriteSheetName", spriteSheetName);
}

void ReSkinAnimation::LateUpdate() {
    if (spriteSheetName.empty()) return;
    const std::string folder = std::string(CHARACTERS_FOLDER) + spriteSheetName;
    // Compared every frame, so a changed spriteSheetName takes effect on the next LateUpdate
    // without reloading an unchanged sheet.
    if (subSprites.Folder() != folder) subSprites = SpriteSheet(folder);
    for (SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<SpriteRenderer>(Inactive::Include)) {
        const std::shared_ptr<const Sprite>& shown = renderer->GetSprite();
        if (!shown) continue;
        // A sprite without a counterpart stays as it is.
        if (std::shared_ptr<const Sprite> worn = subSprites.CounterpartOf(*shown);
            worn && worn != shown)
            renderer->SetSprite(std::move(worn));
    }
}

}  // namespace rotavo
