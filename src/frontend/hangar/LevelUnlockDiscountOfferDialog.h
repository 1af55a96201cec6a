#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class SelectLevelDialog;
class SelectRotavo;

namespace platform::ui {
class Button;
}

// The desert at a discount for a video, or at its current price.
class LevelUnlockDiscountOfferDialog : public platform::Component {
public:
    static constexpr const char* AD_BUTTON_PATH = "Dialog/Ads";

    platform::Ref<SelectLevelDialog> selectLevelDialog;
    std::vector<platform::Ref<platform::ui::Button>> buttonsToBeDisabled;
    std::vector<platform::Ref<platform::ui::Button>> dialogOwnButtons;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void WatchDiscountVideo();
    void Purchase();
    void CloseDialog();
    void OnGainUIFoxus();
    // The focus comes back here when an offer of coins over this dialog closes.
    void HighlightOfferCoins();
    void HighlightAdButton();
    void DiscountSuccessful();
    void PurchaseSuccessful();

private:
    void FindSelectRotavo();

    platform::Ref<platform::GameObject> adButton;
    platform::Ref<SelectRotavo> selectRotavo;
};

}  // namespace rotavo
