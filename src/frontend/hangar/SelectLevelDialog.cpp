/*
 * Lets the player pick a level and fly it, or unlock the desert first. Flying and paying are
 * delegated to SelectRotavo; this dialog swaps its panels, plays the purchase sound and passes the
 * focus on. While open it holds the static focus settings of OfferCoinsDialog, and on closing it
 * hands them back to the screen.
 */
#include "frontend/hangar/SelectLevelDialog.h"

#include <algorithm>
#include <functional>

#include "frontend/hangar/LevelUnlockDiscountOfferDialog.h"
#include "frontend/hangar/OfferCoinsDialog.h"
#include "frontend/hangar/SelectRotavo.h"
#include "level/menus/MenuFocus.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "progress/GlobalPlayerState.h"
#include "services/PlatformUtil.h"

namespace rotavo {

using namespace platform;

void LevelPanel::Reflect(Fields& fields) {
    fields.Field("scene", scene);
    fields.Field("available", available);
    fields.Field("comingSoon", comingSoon);
}

void SelectLevelDialog::Reflect(Fields& fields) {
    fields.Field("videoOfferDialog", videoOfferDialog);
    fields.Field("desertLockedDialog", desertLockedDialog);
    fields.Field("desertUnlockedDialog", desertUnlockedDialog);
    fields.Field("buttonsToBeDisabled", buttonsToBeDisabled);
    fields.Field("dialogOwnButtons", dialogOwnButtons);
    fields.Field("levelPanels", levelPanels);
    fields.Operation("FlyOilRig", [this] { FlyOilRig(); });
    fields.Operation("FlyDesert", [this] { FlyDesert(); });
    fields.Operation("FlySurvival", [this] { FlySurvival(); });
    fields.Operation("UnlockDesert", [this] { UnlockDesert(); });
    fields.Operation("CloseDialog", [this] { CloseDialog(); });
}

void SelectLevelDialog::Awake() {
    if (Transform* play = transform().Find(PLAY_BUTTON_PATH)) playButton = &play->gameObject();
}

void SelectLevelDialog::Start() {
    FindSelectRotavo();
    purchaseSound = gameObject().GetComponent<AudioSource>();
    const GlobalPlayerState::LevelList& levels = GlobalPlayerState::Instance().GetUnlockedLevels();
    // This covers a desert that is already owned; PurchaseSuccessful makes the same swap for one
    // bought from this dialog.
    if (std::find(levels.begin(), levels.end(), Level::DESERT) != levels.end()) {
        if (desertUnlockedDialog) desertUnlockedDialog->SetActive(true);
        if (desertLockedDialog) desertLockedDialog->SetActive(false);
    }
    for (const LevelPanel& panel : levelPanels) {
        bool exists = SceneManager::SceneExists(panel.scene);
        if (panel.available) panel.available->SetActive(exists);
        if (panel.comingSoon) panel.comingSoon->SetActive(!exists);
    }
}

void SelectLevelDialog::OnEnable() {
    // The buttons beneath go off first; then this dialog registers its own buttons, so a coin
    // offer opened over it disables those instead.
    OfferCoinsDialog::SetButtonsEnabled(buttonsToBeDisabled, false);
    OnGainUIFoxus();
    HighlightPlayButton();
}

void SelectLevelDialog::OnDisable() {
    // This comes before the screen's HighlightPlayButton, which refreshes the coin doubler button;
    // in the other order a doubler model could end up with that button on.
    OfferCoinsDialog::SetButtonsEnabled(buttonsToBeDisabled, true);
    FindSelectRotavo();
    // The screen beneath owns the focus again, also for an offer of coins opened later.
    if (SelectRotavo* screen = selectRotavo.Get()) {
        screen->OnGainUIFoxus();
        screen->HighlightPlayButton();
    }
}

void SelectLevelDialog::FlyOilRig() {
    Fly(OIL_RIG_SCENE);
}

void SelectLevelDialog::FlyDesert() {
    Fly(DESERT_SCENE);
}

void SelectLevelDialog::FlySurvival() {
    Fly(SURVIVAL_SCENE);
}

void SelectLevelDialog::Fly(const char* scene) {
    FindSelectRotavo();
    if (SelectRotavo* screen = selectRotavo.Get()) screen->Fly(scene);
}

void SelectLevelDialog::UnlockDesert() {
    // At the base price or above, the discount offer opens and nothing is bought here. Once the
    // price has dropped below the base, the purchase goes straight through.
    if (GlobalPlayerState::Instance().DesertCost() >= GlobalPlayerState::BASE_DESERT_COST) {
        if (videoOfferDialog) videoOfferDialog->gameObject().SetActive(true);
        return;
    }
    FindSelectRotavo();
    if (SelectRotavo* screen = selectRotavo.Get())
        screen->PurchaseDesert([self = Ref<SelectLevelDialog>(this)] {
            // The Ref is checked again when the callback runs, so nothing is called on a dialog
            // that has gone.
            if (SelectLevelDialog* dialog = self.Get()) dialog->PurchaseSuccessful();
        });
}

void SelectLevelDialog::CloseDialog() {
    gameObject().SetActive(false);
}

// Call this whenever the dialog gets the focus back, since the settings are shared and the last
// writer wins.
void SelectLevelDialog::OnGainUIFoxus() {
    OfferCoinsDialog::buttonsToBeDisabled = dialogOwnButtons;
    OfferCoinsDialog::callback = [self = Ref<SelectLevelDialog>(this)] {
        if (SelectLevelDialog* dialog = self.Get()) dialog->HighlightPlayButton();
    };
}

void SelectLevelDialog::HighlightPlayButton() {
    if (PlatformUtil::IsControllerPlatform() && IsActiveAndEnabled())
        StartSequence(MenuFocus::SelectOneFrameLater({playButton}));
}

// Only the price has changed, so the locked panel stays up until PurchaseSuccessful.
void SelectLevelDialog::DiscountSuccessful() {
    OnGainUIFoxus();
    if (AudioSource* sound = purchaseSound.Get()) sound->Play();
}

void SelectLevelDialog::PurchaseSuccessful() {
    OnGainUIFoxus();
    if (AudioSource* sound = purchaseSound.Get()) sound->Play();
    if (desertLockedDialog) desertLockedDialog->SetActive(false);
    if (desertUnlockedDialog) desertUnlockedDialog->SetActive(true);
}

void SelectLevelDialog::FindSelectRotavo() {
    // The lookup repeats on each call until it succeeds, so callers need not wait for Start.
    if (!selectRotavo) selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
}

}  // namespace rotavo
