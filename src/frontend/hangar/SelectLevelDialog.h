#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class LevelUnlockDiscountOfferDialog;
class SelectRotavo;

namespace platform {
class AudioSource;
}
namespace platform::ui {
class Button;
}

// The panel of one level: shown while the level's scene is in the game, replaced by a "coming
// soon" sign while it is not, so no one plays or pays for a level that cannot be played.
struct LevelPanel {
    std::string scene;
    platform::Ref<platform::GameObject> available;
    platform::Ref<platform::GameObject> comingSoon;

    void Reflect(platform::Fields& fields);
};

// The levels: the oil rig, the desert (bought once, with a discount for a video) and survival.
class SelectLevelDialog : public platform::Component {
public:
    static constexpr const char* PLAY_BUTTON_PATH = "Dialogs/OilRigDialog/PlayButton";
    static constexpr const char* OIL_RIG_SCENE = "testscene";
    static constexpr const char* DESERT_SCENE = "desert";
    static constexpr const char* SURVIVAL_SCENE = "survival";

    platform::Ref<LevelUnlockDiscountOfferDialog> videoOfferDialog;
    platform::Ref<platform::GameObject> desertLockedDialog;
    platform::Ref<platform::GameObject> desertUnlockedDialog;
    std::vector<platform::Ref<platform::ui::Button>> buttonsToBeDisabled;
    std::vector<platform::Ref<platform::ui::Button>> dialogOwnButtons;
    std::vector<LevelPanel> levelPanels;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void FlyOilRig();
    void FlyDesert();
    void FlySurvival();
    void UnlockDesert();
    void CloseDialog();
    void OnGainUIFoxus();
    // On controller platforms, the oil rig's play button one frame later.
    void HighlightPlayButton();
    void DiscountSuccessful();
    void PurchaseSuccessful();

private:
    void Fly(const char* scene);
    void FindSelectRotavo();

    platform::Ref<platform::GameObject> playButton;
    platform::Ref<SelectRotavo> selectRotavo;
    platform::Ref<platform::AudioSource> purchaseSound;
};

}  // namespace rotavo
