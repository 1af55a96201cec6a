/*
 * Writes the translation of a randomly picked hint key into the text on the same object; without a
 * text or keys nothing changes.
 */
#include "frontend/Hints.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

void Hints::Start() {
    auto* text = gameObject().GetComponent<ui::Text>();
    const auto& keys = Constants::hints;
    if (!text || keys.empty()) return;
    // No key may stay behind, as the string set next is already translated.
    text->localizationKey.clear();
    text->text =
        Localization::Get(keys[Random::Shared().RangeExclusive(0, static_cast<int>(keys.size()))]);
}

}  // namespace rotavo
