#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class SelectRotavo;

namespace platform::ui {
class Button;
}

// The coin doubler's offer; the screen's buttons behind it are off while it is open.
class CoinDoublerDialog : public platform::Component {
public:
    static constexpr const char* AD_BUTTON_PATH = "Dialog/ActivateCoinDoubler";

    std::vector<platform::Ref<platform::ui::Button>> buttonsToBeDisabled;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void HighlightAdButton();
    void CloseDialog();

private:
    platform::Ref<SelectRotavo> selectRotavo;
    platform::Ref<platform::GameObject> adButton;
};

}  // namespace rotavo
