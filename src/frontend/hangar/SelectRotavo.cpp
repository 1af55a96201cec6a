/*
 * Runs the hangar screen: browsing helicopters, buying them and their upgrades, earning coins by
 * video and leaving for a level or the main menu. DisplayedRotavo is the model on show, while the
 * player's selectedRotavo is the one to fly; they part when a locked model is browsed to.
 * Purchases check the coins, spend them, change the player state and save it, and a shortfall
 * leads to the coin offer. Focus is shared with the dialogs through the static settings of
 * OfferCoinsDialog, which the screen claims whenever it regains the focus.
 */
#include "frontend/hangar/SelectRotavo.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "frontend/DisableByDateRange.h"
#include "frontend/hangar/CoinDoublerDialog.h"
#include "frontend/hangar/CoinDoublerDialogButton.h"
#include "frontend/hangar/CoinsWithAddButton.h"
#include "frontend/hangar/OfferCoinsDialog.h"
#include "level/CoinTextUpdater.h"
#include "level/LevelConfig.h"
#include "level/MusicPlayer.h"
#include "level/PlayerSpawn.h"
#include "level/SceneTransition.h"
#include "level/menus/MenuFocus.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/LanguageInitializer.h"
#include "services/PlatformUtil.h"
#include "services/achievements/AchievementUtil.h"
#include "services/ads/AdManager.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

constexpr const char* MIXER_GROUP = "Main/Default";
constexpr const char* LOADING_SCENE = "loadingscreen";
constexpr const char* MAIN_MENU_SCENE = "menutest";

// Gives null when either the parent or the path below it is not found, so callers keep an empty
// Ref.
GameObject* ChildOf(const char* parent, const char* path) {
    GameObject* root = SceneManager::Find(parent);
    Transform* child = root ? root->transform().Find(path) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

bool IsOpen(const Ref<GameObject>& dialog) {
    return dialog && dialog->ActiveSelf();
}

// Keyed by class name and built on first use. A model that is not listed simply has no achievement
// of its own.
const std::map<std::string_view, AchievementEnum>& RotavoAchievements() {
    static const std::map<std::string_view, AchievementEnum> table = {
        {"BasicRotavo", AchievementEnum::UPGRADED_RESCUE_GEAR},
        {"ImaginaryRotavo", AchievementEnum::ROSES_ARE_RED_FALCON_IS_BLUE},
        {"MilitaryRotavo", AchievementEnum::BLACK_RESCUE_OPS},
        {"RedCamoMilitaryRotavo", AchievementEnum::RED_RESCUE_OPS},
        {"GoldenBoyRotavo", AchievementEnum::LOOK_HOW_SHINY_IT_IS},
        {"CargoRotavo", AchievementEnum::HEAVY_LIFTING},
        {"UfoRotavo", AchievementEnum::PLAUSIBLE_DENIABILITY},
        {"CargoDesertRotavo", AchievementEnum::HEAVY_LIFTING_IN_SAHARA},
        {"BalloonRotavo", AchievementEnum::HOT_AIR_HOT_RESCUE},
        {"SantaSledRotavo", AchievementEnum::COMING_TO_TOWN},
        {"SteamRotavo", AchievementEnum::HANDSOME_MAN},
        {"OriginalRotavo", AchievementEnum::VINTAGE_RIDE},
        {"RudimentaryRotavo", AchievementEnum::UGH},
        {"FullUfoRotavo", AchievementEnum::FULL_UFO},
        {"VacuumRotavo", AchievementEnum::VACUUM_ROTAVO},
    };
    return table;
}

// A navigation press or "Submit": what a player on the keyboard or a pad does first.
bool KeyOrPadUsed() {
    for (KeyCode key : {KeyCode::UP_ARROW, KeyCode::DOWN_ARROW, KeyCode::LEFT_ARROW,
                        KeyCode::RIGHT_ARROW, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D})
        if (Input::GetKeyDown(key)) return true;
    for (GamepadButton button : {GamepadButton::DPAD_UP, GamepadButton::DPAD_DOWN,
                                 GamepadButton::DPAD_LEFT, GamepadButton::DPAD_RIGHT})
        if (Input::GetGamepadButtonDown(button)) return true;
    // Unlike the key and button checks, the axes count for as long as they are held off centre,
    // not just in the frame of the press.
    return Input::GetButtonDown("Submit") || Input::GetAxis("Horizontal") != 0.f ||
           Input::GetAxis("Vertical") != 0.f;
}

}  // namespace

void SelectRotavo::Reflect(Fields& fields) {
    fields.Field("coinDoublerDialogButton", coinDoublerDialogButton);
    fields.Field("dialogOwnButtons", dialogOwnButtons);
    fields.Field("errorClip", errorClip);
    fields.Field("purchaseClip", purchaseClip);
    fields.Field("ladderAdd", ladderAdd);
    fields.Field("ladderRemove", ladderRemove);
    fields.Field("armorAdd", armorAdd);
    fields.Field("armorRemove", armorRemove);
    fields.Field("engineAdd", engineAdd);
    fields.Field("engineRemove", engineRemove);
    fields.Field("offerCoinsDialog", offerCoinsDialog);
    fields.Field("levelSelectDialog", levelSelectDialog);
    fields.Field("videoOfferDialog", videoOfferDialog);
    fields.Field("coinDoublerDialog", coinDoublerDialog);
    fields.Field("playerSpawn", playerSpawn);

    // These are read through functions because the objects get replaced: DisplayedRotavo changes
    // while browsing, and a purchase puts a new object in both places.
    fields.Object("DisplayedRotavo", [this] { return DisplayedRotavo.get(); });
    fields.Object("Rotavo", [this] { return &GetRotavo(); });
    fields.Property("DesertLevelCost", [this] { return DesertLevelCost(); });
    fields.Property("RankRequired",
                    [this] { return DisplayedRotavo && DisplayedRotavo->MinRank() > 0; });

    fields.Operation("NextRotavo", [this] { NextRotavo(); });
    fields.Operation("PreviousRotavo", [this] { PreviousRotavo(); });
    fields.Operation("PurchaseRotavo", [this] { PurchaseRotavo(); });
    fields.Operation("AddEngine", [this] { AddEngine(); });
    fields.Operation("SubtractEngine", [this] { SubtractEngine(); });
    fields.Operation("AddArmor", [this] { AddArmor(); });
    fields.Operation("SubtractArmor", [this] { SubtractArmor(); });
    fields.Operation("AddLadder", [this] { AddLadder(); });
    fields.Operation("SubtractLadder", [this] { SubtractLadder(); });
    fields.Operation("LevelSelect", [this] { LevelSelect(); });
    fields.Operation("MainMenu", [this] { MainMenu(); });
    fields.Operation("UnlockRotavo", [this] { UnlockRotavo(); });
    fields.Operation("CoinsWithAd", [this] { CoinsWithAd(); });
    fields.Operation("OnResetProgress", [this] { OnResetProgress(); });
}

void SelectRotavo::Awake() {
    adManager = SceneManager::FindObjectOfType<AdManager>();
    playButton = ChildOf("Canvas", PLAY_BUTTON_PATH);
    purchaseWithCoinsButton = ChildOf("Canvas", PURCHASE_BUTTON_PATH);
}

void SelectRotavo::OnEnable() {
    OnGainUIFoxus();
    HighlightPlayButton();
}

void SelectRotavo::Start() {
    LanguageInitializer::Init();
    coinText = SceneManager::FindObjectOfType<CoinTextUpdater>();
    if (!playerSpawn) playerSpawn = SceneManager::FindObjectOfType<PlayerSpawn>();
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    player.SelectedRotavo();  // a new player's selection is made on first read
    // The pointer is shared, not copied, so an upgrade to the selected model shows on the
    // displayed one at once.
    DisplayedRotavo = player.selectedRotavo;
    // Needs DisplayedRotavo to be set already, since the list update finds the browsing index from
    // it.
    UpdateChopperList();
    RefreshCoinDoublerButton();
    if (MusicPlayer* music = MusicPlayer::Instance()) music->StartMenuMusic();
    AudioSource& added = gameObject().AddComponent<AudioSource>();
    added.output = AudioMixerGroupRef(MIXER_GROUP);
    added.playOnAwake = false;
    audioSource = &added;
    Analytics::CustomEvent("selectRotavoScreen");
    // A pacing point without a dialog of its own.
    if (AdManager* ads = adManager.Get()) ads->ShowInterstitialIfNeeded({});
    if (offerCoinsDialog) offerCoinsDialog->SetActive(false);
    if (levelSelectDialog) levelSelectDialog->SetActive(false);
}

void SelectRotavo::Update() {
    // Once a scene change is under way, input must not open dialogs, browse or start a second
    // change.
    if (leaving) return;
    if (Input::GetButtonDown("Cancel")) {
        Back();
        // Cancel uses up the frame, so a press that closes a dialog cannot also browse or move the
        // focus.
        return;
    }
    BrowseOnShortcut();
    RestoreFocusOnKey();
}

void SelectRotavo::BrowseOnShortcut() {
    // An open dialog covers the models, so the shortcuts must not change the selection behind it.
    if (TopDialog()) return;
    if (Input::GetKeyDown(KeyCode::Q) || Input::GetGamepadButtonDown(GamepadButton::LEFT_SHOULDER))
        PreviousRotavo();
    else if (Input::GetKeyDown(KeyCode::E) ||
             Input::GetGamepadButtonDown(GamepadButton::RIGHT_SHOULDER))
        NextRotavo();
}

Rotavo& SelectRotavo::GetRotavo() const {
    return GlobalPlayerState::Instance().SelectedRotavo();
}

// Rebuilds the list in catalogue order, with the player's own object in place of each catalogue
// entry of the same Id. With A, B and C in the catalogue and B owned, the result is A, the
// player's B with its upgrades, and C. Call it after any change to the owned models.
void SelectRotavo::UpdateChopperList(int /*state*/) {
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    std::vector<std::shared_ptr<Rotavo>> list;
    for (const std::shared_ptr<Rotavo>& entry : GlobalPlayerState::ALL_ROTAVOS) {
        std::shared_ptr<Rotavo> chosen = entry;
        for (const std::shared_ptr<Rotavo>& owned : player.Rotavos()) {
            // The search does not stop at a match, so if two owned models had the same Id, the
            // later one would be taken.
            if (owned->Id() != entry->Id()) continue;
            Log::Debug("substituting player rotavo");
            chosen = owned;
        }
        list.push_back(std::move(chosen));
    }
    // Out of season the sled is dropped only while locked; a player who owns it keeps it in the
    // list.
    if (!DisableByDateRange::InSeason(&gameObject())) {
        std::erase_if(list, [](const std::shared_ptr<Rotavo>& model) {
            return model->ClassName() == "SantaSledRotavo" && !model->Unlocked;
        });
    }
    Rotavos = std::move(list);
    // The index follows the displayed model by Id, because its position can shift. If nothing is
    // displayed or the model has left the list, the index stays as it was.
    if (!DisplayedRotavo) return;
    for (size_t i = 0; i < Rotavos.size(); ++i)
        if (Rotavos[i]->Id() == DisplayedRotavo->Id()) index = static_cast<int>(i);
}

void SelectRotavo::NextRotavo() {
    if (Rotavos.empty()) return;
    // Wraps at the end: with three models, index 2 goes to 0. The empty list is ruled out above,
    // as there would be nothing to index.
    index = index >= static_cast<int>(Rotavos.size()) - 1 ? 0 : index + 1;
    DisplayedRotavo = Rotavos[index];
    SpawnPlayer();
    ActivateRotavo();
    RefreshCoinDoublerButton();
}

void SelectRotavo::PreviousRotavo() {
    if (Rotavos.empty()) return;
    // Wraps the other way: with three models, index 0 goes to 2.
    index = index <= 0 ? static_cast<int>(Rotavos.size()) - 1 : index - 1;
    DisplayedRotavo = Rotavos[index];
    SpawnPlayer();
    ActivateRotavo();
    RefreshCoinDoublerButton();
}

void SelectRotavo::SpawnPlayer() {
    if (PlayerSpawn* spawn = playerSpawn.Get(); spawn && DisplayedRotavo)
        spawn->SpawnPlayer(*DisplayedRotavo);
}

// Only an owned model becomes the saved selection. Browsing to a locked one leaves the earlier
// selection in place and hides the play button, so the player cannot fly it.
void SelectRotavo::ActivateRotavo() {
    bool owned = DisplayedRotavo && DisplayedRotavo->Unlocked;
    if (owned) {
        GlobalPlayerState::Instance().selectedRotavo = DisplayedRotavo;
        GlobalPlayerState::Save();
        CheckRotavoAchievement(*DisplayedRotavo);
        CheckMaxedOut();
    }
    if (playButton) playButton->SetActive(owned);
}

void SelectRotavo::PurchaseRotavo() {
    if (!DisplayedRotavo) return;
    const Rotavo& model = *DisplayedRotavo;
    if (model.Unlocked) {
        Logger::Warning("Rotavo already purchased");
        return;
    }
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    // Having exactly the price is enough; only fewer coins lead to the offer.
    if (player.coins < model.Cost()) {
        NotEnoughCoins();
        return;
    }
    player.SpendCoins(model.Cost());
    RefreshCoinDisplay();
    // Name and cost are taken before SetAsPurchased, which moves DisplayedRotavo to a new object
    // while model still refers to the old one.
    std::string name = model.Name();
    int cost = model.Cost();
    SetAsPurchased(model);
    Analytics::CustomEvent("buyRotavoCoins", {{"rotavoName", name}, {"cost", cost}});
}

void SelectRotavo::SetAsPurchased(const Rotavo& model) {
    // The player gets a fresh object instead of the catalogue's, so the shared catalogue entry
    // stays locked and without upgrades.
    std::shared_ptr<Rotavo> bought = Rotavo::Create(model.ClassName());
    if (!bought) return;
    bought->Unlocked = true;
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    player.Rotavos().push_back(bought);
    player.selectedRotavo = bought;
    GlobalPlayerState::Save();
    DisplayedRotavo = bought;
    // Comes after the new model has joined the player's list and become the displayed one; only
    // then does the rebuilt list contain it and the index point to it.
    UpdateChopperList();
    PlayClip(purchaseClip);
    AchievementUtil::TriggerAchievement(AchievementEnum::GET_TO_DA_ROTAVO);
    CheckRotavoAchievement(*bought);
    if (playButton) playButton->SetActive(true);
    // The buy button goes away with the purchase; the focus must not go with it.
    HighlightPlayButton();
}

void SelectRotavo::CheckRotavoAchievement(const Rotavo& model) {
    auto found = RotavoAchievements().find(model.ClassName());
    if (found != RotavoAchievements().end()) AchievementUtil::TriggerAchievement(found->second);
}

void SelectRotavo::CheckMaxedOut() {
    if (!DisplayedRotavo) return;
    const Rotavo& model = *DisplayedRotavo;
    // All three levels must sit at their maximum together. Levels count as currently set, so one
    // that was paid for and then given back does not.
    if (model.Armor == static_cast<int>(GlobalPlayerState::MAX_ARMOR) &&
        model.Power == static_cast<int>(GlobalPlayerState::MAX_POWER) &&
        model.Ladder == static_cast<int>(GlobalPlayerState::MAX_LADDER))
        AchievementUtil::TriggerAchievement(AchievementEnum::MAXED_OUT_BABY);
}

// The base price grows by 5 per level, from 5 at level 0, and the model's ratio scales it. Halves
// round up: level 2 at ratio 1.5 gives 15 * 1.5 = 22.5, so 23 coins.
int SelectRotavo::GetUpgradeCost(int current) const {
    float ratio = DisplayedRotavo ? DisplayedRotavo->GetUpgradeRatio() : 1.f;
    return static_cast<int>(std::lround(ratio * static_cast<float>(5 * current + 5)));
}

// Returns the level to set, or current unchanged when the maximum is reached or the coins fall
// short; callers take an unchanged level as nothing done. Steps up to the unlocked level are free:
// from 2 with 4 unlocked, it returns 3 without charge. From 4 with 4 unlocked and a higher
// maximum, it charges for the step, raises unlocked to 5 and returns 5.
int SelectRotavo::Upgrade(std::string_view name, int current, int& unlocked, int max) {
    if (current >= max) return current;
    if (current >= unlocked) {
        int price = GetUpgradeCost(current);
        GlobalPlayerState& player = GlobalPlayerState::Instance();
        if (player.coins < price) {
            NotEnoughCoins();
            return current;
        }
        player.SpendCoins(price);
        RefreshCoinDisplay();
        // Changes the model's own unlocked level through the reference. Nothing is saved here; the
        // caller saves after storing the new level.
        ++unlocked;
        PlayClip(purchaseClip);
        Analytics::CustomEvent("buyUpgrade",
                               {{"upgrade", name}, {"level", current + 1}, {"cost", price}});
    }
    return current + 1;
}

void SelectRotavo::AddEngine() {
    Rotavo& model = GetRotavo();
    int level = Upgrade("power", model.Power, model.UnlockedPower, MAX_POWER);
    // Leaves before the sound and the save when the step was refused; NotEnoughCoins has already
    // given its own signal if coins were the reason.
    if (level == model.Power) return;
    PlayClip(engineAdd);
    model.Power = level;
    GlobalPlayerState::Save();
    CheckMaxedOut();
}

void SelectRotavo::AddArmor() {
    Rotavo& model = GetRotavo();
    int level = Upgrade("armor", model.Armor, model.UnlockedArmor, MAX_ARMOR);
    // An unchanged level means a refused step, as in AddEngine.
    if (level == model.Armor) return;
    PlayClip(armorAdd);
    model.Armor = level;
    GlobalPlayerState::Save();
    CheckMaxedOut();
}

void SelectRotavo::AddLadder() {
    Rotavo& model = GetRotavo();
    int level = Upgrade("ladder", model.Ladder, model.UnlockedLadder, MAX_LADDER);
    if (level == model.Ladder) return;
    // Stored before SpawnPlayer, which passes the displayed model to the spawner; spawning first
    // would show the old ladder.
    model.Ladder = level;
    PlayClip(ladderAdd);
    SpawnPlayer();  // the ladder's length changes
    GlobalPlayerState::Save();
    CheckMaxedOut();
}

// Lowers only the level in use. UnlockedPower stays, so no coins come back and adding the step
// again is free.
void SelectRotavo::SubtractEngine() {
    Rotavo& model = GetRotavo();
    if (model.Power <= 0) return;
    --model.Power;
    PlayClip(engineRemove);
    GlobalPlayerState::Save();
}

void SelectRotavo::SubtractArmor() {
    Rotavo& model = GetRotavo();
    // Level 0 is the floor; below it nothing is played or saved.
    if (model.Armor <= 0) return;
    --model.Armor;
    PlayClip(armorRemove);
    GlobalPlayerState::Save();
}

void SelectRotavo::SubtractLadder() {
    Rotavo& model = GetRotavo();
    if (model.Ladder <= 0) return;
    --model.Ladder;
    PlayClip(ladderRemove);
    // As in AddLadder, the helicopter is spawned again once the level has changed.
    SpawnPlayer();
    GlobalPlayerState::Save();
}

// The flash and the sound come with every shortfall. The video offer follows only when a video is
// ready and the reward's cooldown has run out.
void SelectRotavo::NotEnoughCoins() {
    if (CoinTextUpdater* text = coinText.Get()) text->FlashRed();
    PlayClip(errorClip);
    AdManager* ads = adManager.Get();
    if (ads && ads->IsRewardedVideoAvailable() &&
        Timers::GetRemaining(Timer::STORE_COIN_REWARD_COOLDOWN) <= 0)
        StartSequence(OpenOfferCoinsDialog());
}

Sequence SelectRotavo::OpenOfferCoinsDialog() {
    co_await WaitForSeconds{OFFER_COINS_DELAY};
    // Checked again after the wait, since the player may have left for a level or the menu in the
    // meantime.
    if (offerCoinsDialog && !leaving) offerCoinsDialog->SetActive(true);
}

void SelectRotavo::CoinsWithAd() {
    AdManager* ads = adManager.Get();
    if (ads && ads->IsRewardedVideoAvailable())
        ads->ShowRewardedVideo([self = Ref<SelectRotavo>(this)](bool finished) {
            // The video reports back later, when this screen may be gone; the Ref is therefore
            // resolved only then.
            if (SelectRotavo* screen = self.Get()) screen->GiveCoinsForAd(finished);
        });
}

void SelectRotavo::GiveCoinsForAd(bool adFinished) {
    // A video that was not watched to the end gives no coins and does not restart the cooldown.
    if (!adFinished) return;
    GlobalPlayerState::Instance().GiveCoins(COINS_FOR_AD);
    GlobalPlayerState::Save();
    RefreshCoinDisplay();
    Analytics::CustomEvent("watchCoinAd");
    Analytics::CustomEvent(AnalyticsEvents::WATCH_AD);
    // Restarts the wait that NotEnoughCoins checks, which holds back its next offer of a video.
    Timers::ResetTimer(Timer::STORE_COIN_REWARD_COOLDOWN);
    if (auto* widget = SceneManager::FindObjectOfType<CoinsWithAddButton>())
        widget->PlayCoinEffect();
}

void SelectRotavo::DesertWithAd(std::function<void()> callback) {
    // Kept in a member until the video reports back; a newer request replaces the older callback.
    desertWithAdCallback = std::move(callback);
    AdManager* ads = adManager.Get();
    if (ads && ads->IsRewardedVideoAvailable())
        ads->ShowRewardedVideo([self = Ref<SelectRotavo>(this)](bool finished) {
            if (SelectRotavo* screen = self.Get()) screen->DiscountDesertWithAd(finished);
        });
}

void SelectRotavo::DiscountDesertWithAd(bool adFinished) {
    if (!adFinished) return;
    GlobalPlayerState::Instance().SetDesertCost(GlobalPlayerState::DISCOUNTED_DESERT_COST);
    GlobalPlayerState::Save();
    Analytics::CustomEvent("watchDiscountAd");
    Analytics::CustomEvent(AnalyticsEvents::WATCH_AD);
    // Runs after the price is lowered and saved, so the callback already sees the discount.
    if (desertWithAdCallback) desertWithAdCallback();
}

// The callback runs only after a purchase that went through. A desert already owned or too few
// coins ends the call without it.
void SelectRotavo::PurchaseDesert(const std::function<void()>& callback) {
    GlobalPlayerState& player = GlobalPlayerState::Instance();
    GlobalPlayerState::LevelList& levels = player.GetUnlockedLevels();
    if (std::find(levels.begin(), levels.end(), Level::DESERT) != levels.end()) {
        Logger::Warning("Desert already purchased");
        return;
    }
    if (player.coins < player.DesertCost()) {
        NotEnoughCoins();
        return;
    }
    player.SpendCoins(player.DesertCost());
    RefreshCoinDisplay();
    // levels is a reference to the player's own list, so this entry is part of the state saved
    // next.
    levels.push_back(Level::DESERT);
    GlobalPlayerState::Save();
    Analytics::CustomEvent("buyDesertLevelCoins", {{"cost", player.DesertCost()}});
    if (callback) callback();
}

std::string SelectRotavo::DesertLevelCost() const {
    return std::to_string(GlobalPlayerState::Instance().DesertCost());
}

void SelectRotavo::LevelSelect() {
    if (levelSelectDialog) levelSelectDialog->SetActive(true);
}

void SelectRotavo::Fly(const std::string& levelName) {
    // Stops Update from reacting to input, and keeps a coin offer that is still waiting from
    // opening.
    leaving = true;
    if (MusicPlayer* music = MusicPlayer::Instance()) music->StopMusic();
    for (ui::Button* button : SceneManager::FindObjectsOfType<ui::Button>())
        button->interactable = false;
    // The transition goes to the loading screen, not to the level itself; the level's name is left
    // here.
    loadedLevel = levelName;
    SceneTransition::GoTo(LOADING_SCENE);
    LevelConfig::levelNumber = 1;
}

void SelectRotavo::MainMenu() {
    leaving = true;
    SceneTransition::GoTo(MAIN_MENU_SCENE);
}

void SelectRotavo::UnlockRotavo() {
    Log::Debug("unlock");
}

void SelectRotavo::OnResetProgress() {
    UpdateChopperList();
    GlobalPlayerState::Instance().SpendCoins(0);
    RefreshCoinDisplay();
    UpdateChopperList();
    // Takes the object from the rebuilt list, as the one displayed may no longer be the player's.
    // The list can have become shorter, hence the range check.
    if (index >= 0 && index < static_cast<int>(Rotavos.size())) DisplayedRotavo = Rotavos[index];
}

// Claims the shared focus settings for this screen. SelectLevelDialog overwrites them while open
// and calls this when it closes; otherwise a later coin offer would disable the wrong buttons.
void SelectRotavo::OnGainUIFoxus() {
    OfferCoinsDialog::buttonsToBeDisabled = dialogOwnButtons;
    OfferCoinsDialog::callback = [self = Ref<SelectRotavo>(this)] {
        if (SelectRotavo* screen = self.Get()) screen->HighlightPlayButton();
    };
}

void SelectRotavo::HighlightPlayButton() {
    // A dialog that closes gives every button back; the doubler's stays off for a doubler model.
    RefreshCoinDoublerButton();
    if (!PlatformUtil::IsControllerPlatform() || !IsActiveAndEnabled()) return;
    // Two candidates are passed because the play button is inactive while a locked model is
    // displayed.
    StartSequence(MenuFocus::SelectOneFrameLater({playButton, purchaseWithCoinsButton}));
}

void SelectRotavo::RefreshCoinDoublerButton() {
    GameObject* object = coinDoublerDialogButton.Get();
    auto* button = object ? object->GetComponent<CoinDoublerDialogButton>() : nullptr;
    // Without a displayed model the button keeps its present state.
    if (!button || !DisplayedRotavo) return;
    if (DisplayedRotavo->CoinDoubler)
        button->DisableCoinDoublerButton();
    else
        button->EnableCoinDoublerButton();
}

void SelectRotavo::RefreshCoinDisplay() {
    if (CoinTextUpdater* text = coinText.Get()) text->UpdateCoinText();
}

void SelectRotavo::PlayClip(const SoundRef& clip) {
    if (AudioSource* source = audioSource.Get(); source && clip.IsSet()) source->PlayOneShot(clip);
}

// The order matters, as dialogs can lie over each other: the coin and video offers can open above
// the level dialog, so they are looked at first.
GameObject* SelectRotavo::TopDialog() const {
    for (const Ref<GameObject>* dialog :
         {&offerCoinsDialog, &videoOfferDialog, &levelSelectDialog, &coinDoublerDialog})
        if (IsOpen(*dialog)) return dialog->Get();
    return nullptr;
}

// Closes one dialog per press. With the coin offer over the level dialog, the first press closes
// the offer, the second the level dialog, and the third goes to the main menu.
void SelectRotavo::Back() {
    if (GameObject* dialog = TopDialog())
        dialog->SetActive(false);
    else
        MainMenu();
}

void SelectRotavo::RestoreFocusOnKey() {
    if (!KeyOrPadUsed()) return;
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!events) return;
    GameObject* selected = events->CurrentSelectedGameObject();
    // A selection that is still active is left alone; only a lost or hidden one is replaced.
    if (selected && selected->ActiveInHierarchy()) return;
    if (IsOpen(offerCoinsDialog)) {
        if (auto* dialog = offerCoinsDialog->GetComponent<OfferCoinsDialog>())
            dialog->HighlightAdButton();
    } else if (IsOpen(coinDoublerDialog)) {
        if (auto* dialog = coinDoublerDialog->GetComponent<CoinDoublerDialog>())
            dialog->HighlightAdButton();
    } else if (OfferCoinsDialog::callback) {
        // With neither of those dialogs open, the last owner of the focus decides which button to
        // highlight.
        OfferCoinsDialog::callback();
    }
}

}  // namespace rotavo
