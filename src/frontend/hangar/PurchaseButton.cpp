/*
 * Shows what the next upgrade step costs, taking both levels from property paths and the price
 * from SelectRotavo.
 */
#include "frontend/hangar/PurchaseButton.h"

#include "frontend/hangar/SelectRotavo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

namespace rotavo {

using namespace platform;

void PurchaseButton::Reflect(Fields& fields) {
    PropertySolver::Reflect(fields);
    fields.Field("currentValuePath", currentValuePath);
    fields.Field("unlockedValuePath", unlockedValuePath);
    fields.Field("priceText", priceText);
}

void PurchaseButton::Refresh() {
    // The lookups run once, even if they find nothing.
    if (!lookedForParts) {
        lookedForParts = true;
        selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
        if (!priceText) priceText = GetComponent<ui::Text>();
    }
    ui::Text* text = priceText.Get();
    const SelectRotavo* screen = selectRotavo.Get();
    if (!text || !screen) return;
    int current = GetIntValue(currentValuePath);
    // Only a step at or above the unlocked level costs coins. With 3 unlocked, level 2 hides the
    // price, while level 3 at ratio 1 shows "-20".
    bool toBuy = current <= 4 && current >= GetIntValue(unlockedValuePath);
    if (toBuy) text->text = "-" + std::to_string(screen->GetUpgradeCost(current));
    // The text, not its object: the price may sit on this widget's own object.
    if (text->Enabled() != toBuy) text->SetEnabled(toBuy);
}

}  // namespace rotavo
