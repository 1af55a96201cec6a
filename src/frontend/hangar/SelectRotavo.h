#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

class AdManager;
class CoinDoublerDialogButton;
class CoinsWithAddButton;
class CoinTextUpdater;
class PlayerSpawn;
class Rotavo;

namespace platform {
class AudioSource;
}
namespace platform::ui {
class Button;
}

// The hangar: browsing, buying and upgrading the rotavos, and the door to the levels. The model
// on display stands on the pad; browsing onto an owned model selects it at once. The upgrades
// act on the selected model, their prices come from the displayed one.
class SelectRotavo : public platform::Component {
public:
    // The level the loading screen opens; the hangar and the tutorial set it before going there.
    static inline std::string loadedLevel = "testscene";

    static constexpr int MAX_POWER = 5;
    static constexpr int MAX_ARMOR = 5;
    static constexpr int MAX_LADDER = 5;
    static constexpr int COINS_FOR_AD = 20;
    // The offer of coins waits until the red flash of the counter has caught the eye.
    static constexpr float OFFER_COINS_DELAY = 0.5f;
    static constexpr const char* PLAY_BUTTON_PATH = "UIParent/PlayButton";
    static constexpr const char* PURCHASE_BUTTON_PATH =
        "UIParent/Upgrades/PurchaseInfo/PurchaseWithCoins";

    platform::Ref<platform::GameObject> coinDoublerDialogButton;
    // Buttons of the screen that a dialog disables while it is open.
    std::vector<platform::Ref<platform::ui::Button>> dialogOwnButtons;
    platform::SoundRef errorClip;
    platform::SoundRef purchaseClip;
    platform::SoundRef ladderAdd;
    platform::SoundRef ladderRemove;
    platform::SoundRef armorAdd;
    platform::SoundRef armorRemove;
    platform::SoundRef engineAdd;
    platform::SoundRef engineRemove;
    platform::Ref<platform::GameObject> offerCoinsDialog;
    platform::Ref<platform::GameObject> levelSelectDialog;
    // The desert discount offer and the coin doubler dialog, closed by the back key.
    platform::Ref<platform::GameObject> videoOfferDialog;
    platform::Ref<platform::GameObject> coinDoublerDialog;
    // The pad the displayed model stands on.
    platform::Ref<PlayerSpawn> playerSpawn;

    std::shared_ptr<Rotavo> DisplayedRotavo;
    int index = 0;
    std::vector<std::shared_ptr<Rotavo>> Rotavos;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The selected model, which the upgrades act on.
    Rotavo& GetRotavo() const;

    void NextRotavo();
    void PreviousRotavo();
    void ActivateRotavo();
    void PurchaseRotavo();
    void AddEngine();
    void SubtractEngine();
    void AddArmor();
    void SubtractArmor();
    void AddLadder();
    void SubtractLadder();
    void LevelSelect();
    void Fly(const std::string& levelName);
    void MainMenu();
    void UnlockRotavo();
    void CoinsWithAd();
    void GiveCoinsForAd(bool adFinished);
    void DesertWithAd(std::function<void()> callback);
    void DiscountDesertWithAd(bool adFinished);
    void PurchaseDesert(const std::function<void()>& callback);
    void SetAsPurchased(const Rotavo& model);
    void OnResetProgress();
    // Price of the displayed model's upgrade step from `current` to `current` + 1.
    int GetUpgradeCost(int current) const;
    std::string DesertLevelCost() const;
    // One frame later, the focus to the play button when it is shown, else to the buy button.
    void HighlightPlayButton();
    void OnGainUIFoxus();
    // `state` is not used: the list always follows the live player state.
    void UpdateChopperList(int state = 0);
    void SpawnPlayer();

private:
    // The step shared by the three upgrades: the new level, or `current` when nothing changes.
    int Upgrade(std::string_view name, int current, int& unlocked, int max);
    void NotEnoughCoins();
    platform::Sequence OpenOfferCoinsDialog();
    void RefreshCoinDisplay();
    void RefreshCoinDoublerButton();
    void CheckRotavoAchievement(const Rotavo& model);
    void CheckMaxedOut();
    void PlayClip(const platform::SoundRef& clip);
    // The open dialog the back key closes first; null when none is open.
    platform::GameObject* TopDialog() const;
    // The back key closes the topmost dialog, or leaves for the main menu.
    void Back();
    // Q and E, or the pad's shoulder buttons, browse without walking the focus to the arrows.
    void BrowseOnShortcut();
    // A key or the pad is used while nothing usable has the focus: give it to the right place.
    void RestoreFocusOnKey();

    platform::Ref<platform::GameObject> playButton;
    platform::Ref<platform::GameObject> purchaseWithCoinsButton;
    platform::Ref<AdManager> adManager;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<CoinTextUpdater> coinText;
    std::function<void()> desertWithAdCallback;
    bool leaving = false;
};

}  // namespace rotavo
