/*
 * Runs a dialog whose open state is its object's active flag: enabling it turns the listed buttons
 * off and sends the focus to its ad button, disabling it turns them on again and passes the focus
 * back to the hangar screen. The restoring sits in OnDisable rather than CloseDialog, so it also
 * runs when other code deactivates the object.
 */
#include "frontend/hangar/CoinDoublerDialog.h"

#include "frontend/hangar/OfferCoinsDialog.h"
#include "frontend/hangar/SelectRotavo.h"
#include "level/menus/MenuFocus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace rotavo {

using namespace platform;

void CoinDoublerDialog::Reflect(Fields& fields) {
    fields.Field("buttonsToBeDisabled", buttonsToBeDisabled);
    fields.Operation("CloseDialog", [this] { CloseDialog(); });
}

void CoinDoublerDialog::Awake() {
    selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
    if (Transform* ads = transform().Find(AD_BUTTON_PATH)) adButton = &ads->gameObject();
}

void CoinDoublerDialog::OnEnable() {
    OfferCoinsDialog::SetButtonsEnabled(buttonsToBeDisabled, false);
    HighlightAdButton();
}

void CoinDoublerDialog::OnDisable() {
    OfferCoinsDialog::SetButtonsEnabled(buttonsToBeDisabled, true);
    // No hover look may stay on a button the pointer left while it was off.
    for (const Ref<ui::Button>& button : buttonsToBeDisabled)
        if (ui::Button* widget = button.Get()) widget->OnPointerExit(ui::PointerEventData{});
    if (SelectRotavo* screen = selectRotavo.Get()) screen->HighlightPlayButton();
}

void CoinDoublerDialog::HighlightAdButton() {
    // This is public and may be called while the dialog is closed; no sequence is started then.
    if (IsActiveAndEnabled()) StartSequence(MenuFocus::SelectOneFrameLater({adButton}));
}

void CoinDoublerDialog::CloseDialog() {
    gameObject().SetActive(false);
}

}  // namespace rotavo
