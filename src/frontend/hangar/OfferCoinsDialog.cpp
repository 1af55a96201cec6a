/*
 * Opens over another hangar screen and offers coins for a video, handing the video itself to
 * SelectRotavo. The static button list and callback belong to whoever gained the focus last:
 * opening switches those buttons off, closing switches them on again and then runs the callback to
 * place the focus.
 */
#include "frontend/hangar/OfferCoinsDialog.h"

#include "frontend/hangar/SelectRotavo.h"
#include "level/menus/MenuFocus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "progress/TimerButton.h"

namespace rotavo {

using namespace platform;

std::vector<Ref<ui::Button>> OfferCoinsDialog::buttonsToBeDisabled;
std::function<void()> OfferCoinsDialog::callback;

void OfferCoinsDialog::Reflect(Fields& fields) {
    fields.Operation("CoinsWithAd", [this] { CoinsWithAd(); });
    fields.Operation("CloseDialog", [this] { CloseDialog(); });
}

void OfferCoinsDialog::Awake() {
    if (Transform* ads = transform().Find(AD_BUTTON_PATH)) adButton = &ads->gameObject();
}

void OfferCoinsDialog::Start() {
    selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
}

void OfferCoinsDialog::OnEnable() {
    SetButtonsEnabled(buttonsToBeDisabled, false);
    HighlightAdButton();
}

// The buttons come back before the callback runs, because the callback may move the focus to one
// of them.
void OfferCoinsDialog::OnDisable() {
    SetButtonsEnabled(buttonsToBeDisabled, true);
    if (callback) callback();
}

void OfferCoinsDialog::CoinsWithAd() {
    if (!selectRotavo) selectRotavo = SceneManager::FindObjectOfType<SelectRotavo>();
    if (SelectRotavo* screen = selectRotavo.Get()) screen->CoinsWithAd();
    // The coins are in; the offer has done its job.
    CloseDialog();
}

void OfferCoinsDialog::CloseDialog() {
    gameObject().SetActive(false);
}

void OfferCoinsDialog::HighlightAdButton() {
    if (IsActiveAndEnabled()) StartSequence(MenuFocus::SelectOneFrameLater({adButton}));
}

void OfferCoinsDialog::SetButtonsEnabled(const std::vector<Ref<ui::Button>>& buttons,
                                         bool enabled) {
    for (const Ref<ui::Button>& ref : buttons) {
        ui::Button* button = ref.Get();
        if (!button) continue;
        button->interactable = enabled;
        // A timer button also gets the force flag, so that its own timer cannot switch it on under
        // an open dialog.
        if (auto* timer = button->gameObject().GetComponent<TimerButton>())
            timer->forceInteractableToDisabled = !enabled;
    }
}

}  // namespace rotavo
