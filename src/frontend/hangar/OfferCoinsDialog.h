#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class SelectRotavo;

namespace platform::ui {
class Button;
}

// Coins for a video when a purchase fails for lack of them. It also keeps the focus protocol
// that every hangar dialog shares: whoever gained the focus last names the buttons to disable
// while this dialog is open and where the focus goes when it closes.
class OfferCoinsDialog : public platform::Component {
public:
    static constexpr const char* AD_BUTTON_PATH = "Dialog/Ads";

    // Set by the last owner to gain the focus; empty for none.
    static std::vector<platform::Ref<platform::ui::Button>> buttonsToBeDisabled;
    static std::function<void()> callback;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CoinsWithAd();
    void CloseDialog();
    void HighlightAdButton();

    // Every button of `buttons` can or cannot be used; a timer button among them is held off
    // even when its timer has run out.
    static void SetButtonsEnabled(const std::vector<platform::Ref<platform::ui::Button>>& buttons,
                                  bool enabled);

private:
    platform::Ref<platform::GameObject> adButton;
    platform::Ref<SelectRotavo> selectRotavo;
};

}  // namespace rotavo
