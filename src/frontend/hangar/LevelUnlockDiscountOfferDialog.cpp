/*
 * Offers the desert for a video or for its price, on top of the level dialog. Either choice goes
 * to SelectRotavo with a callback that, on success, informs the level dialog and closes this one.
 * While open, it keeps the buttons behind it off and registers itself in the static fields of
 * OfferCoinsDialog, so that a coin offer opened above it knows which buttons to disable and where
 * to return the focus.
 */
#include "frontend/hangar/LevelUnlockDiscountOfferDialog.h"

#include "frontend/hangar/OfferCoinsDialog.h"
#include "frontend/hangar/SelectLevelDialog.h"
#include "frontend/hangar/SelectRotavo.h"
#include "level/menus/MenuFocus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

namespace rotavo {

using namespace platform;

void LevelUnlockDiscountOfferDialog::Reflect(Fields& fields) {
    fields.Field("selectLevelDialog", selectLevelDialog);
    fields.Field("buttonsToBeDisabled", buttonsToBeDisabled);
    fields.Field("dialogOwnButtons", dialogOwnButtons);
    fields.Operation("WatchDiscountVideo", [this] { WatchDiscountVideo(); });
    fields.Operation("Purchase", [this] { Purchase(); });
    fields.Operation("CloseDialog", [this] { CloseDialog(); });
}

void LevelUnlockDiscountOfferDialog::Awake() {
    if (Transform* ads = transform().Find(AD_BUTTON_PATH)) adButton = &ads->gameObject();
}

void LevelUnlockDiscountOfferDialog::Start() {
    FindSelectRotavo();
}

void LevelUnlockDiscountOfferDialog::OnEnable() {
    OfferCoinsDialog::SetButtonsEnabled(buttonsToBeDisabled, false);
    OnGainUIFoxus();
    HighlightAdButton();
}

void LevelUnlockDiscountOfferDialog::OnDisable() {
    OfferCoinsDialog::SetButtonsEnabled(buttonsToBeDisabled, true);
    if (SelectLevelDialog* levels = selectLevelDialog.Get()) {
        // Lets the level dialog claim the shared focus fields again; otherwise they would still
        // name the buttons and callback of this closed dialog.
        levels->OnGainUIFoxus();
        levels->HighlightPlayButton();
    }
}

void LevelUnlockDiscountOfferDialog::WatchDiscountVideo() {
    FindSelectRotavo();
    if (SelectRotavo* screen = selectRotavo.Get())
        screen->DesertWithAd([self = Ref<LevelUnlockDiscountOfferDialog>(this)] {
            // The video ends long after the click, so the callback holds a Ref and checks it
            // instead of trusting a raw pointer to the dialog.
            if (LevelUnlockDiscountOfferDialog* dialog = self.Get()) dialog->DiscountSuccessful();
        });
}

void LevelUnlockDiscountOfferDialog::Purchase() {
    FindSelectRotavo();
    if (SelectRotavo* screen = selectRotavo.Get())
        screen->PurchaseDesert([self = Ref<LevelUnlockDiscountOfferDialog>(this)] {
            if (LevelUnlockDiscountOfferDialog* dialog = self.Get()) dialog->PurchaseSuccessful();
        });
}

void LevelUnlockDiscountOfferDialog::CloseDialog() {
    gameObject().SetActive(false);
}

void LevelUnlockDiscountOfferDialog::OnGainUIFoxus() {
    // The target is the static list shared by the dialogs, not this dialog's own field of the same
    // name, which holds the buttons behind it.
    OfferCoinsDialog::buttonsToBeDisabled = dialogOwnButtons;
    OfferCoinsDialog::callback = [self = Ref<LevelUnlockDiscountOfferDialog>(this)] {
        if (LevelUnlockDiscountOfferDialog* dialog = self.Get()) dialog->HighlightOfferCoins();
    };
}

void LevelUnlockDiscountOfferDialog::HighlightOfferCoins() {
    OnGainUIFoxus();
    HighlightAdButton();
}

void LevelUnlockDiscountOfferDialog::HighlightAdButton() {
    // A callback arriving after the dialog has closed must not pull the focus to a hidden button.
    if (IsActiveAndEnabled()) StartSequence(MenuFocus::SelectOneFrameLater({adButton}));
}

void LevelUnlockDiscountOfferDialog::DiscountSuccessful() {
    // The level dialog learns of the success before closing triggers OnDisable, which hands it the
    // focus.
    if (SelectLevelDialog* levels = selectLevelDialog.Get()) levels->DiscountSuccessful();
    CloseDialog();
}

void LevelUnlockDiscountOfferDialog::PurchaseSuccessful() {
    if (SelectLevelDialog* levels = selectLevelDialog.Get()) levels->PurchaseSuccessful();
    CloseDialog();
}

void LevelUnlockDiscountOfferDialog::FindSelectRotavo() {
    // Repeated by each user, since a click may come before Start; a search that found nothing is
    // tried again next time.
    if (!selectRotavo) selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
}

}  // namespace rotavo
