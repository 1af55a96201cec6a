/*
 * Opens the game's real hangar scene with a chosen number of coins and plays through it: browsing,
 * buying, upgrading, choosing a level, and the dialogs for offers and the coin doubler. Tests act
 * through the screen's methods, button clicks or scripted keys, then check the shared player state
 * and the scene objects. Coins, and the calendar where it matters, must be set before the scene
 * loads. Dialogs and focus need a frame or two to settle, and the coin offer opens half a second
 * after a refused purchase. Where saving matters, the player state is reloaded and compared.
 */
#include "frontend/hangar/SelectRotavo.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/DisableByDateRange.h"
#include "frontend/hangar/ArmorStatsBar.h"
#include "frontend/hangar/CoinDoubler.h"
#include "frontend/hangar/CoinDoublerActivator.h"
#include "frontend/hangar/EngineStatsBar.h"
#include "frontend/hangar/LevelUnlockDiscountOfferDialog.h"
#include "frontend/hangar/MassStatsBar.h"
#include "frontend/hangar/OfferCoinsDialog.h"
#include "frontend/hangar/SelectLevelDialog.h"
#include "frontend/hangar/UiBar.h"
#include "level/CoinTextUpdater.h"
#include "level/LevelConfig.h"
#include "level/PlayerSpawn.h"
#include "level/SceneTransition.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "services/achievements/AchievementUtil.h"
#include "support/EngineTest.h"

namespace rotavo::test {
namespace {

using namespace platform;

// This prefix ends in a slash because the tests append the path of a child. The dialog paths below
// name the dialogs themselves and are also used on their own.
constexpr const char* UI = "Canvas/UIParent/";
constexpr const char* LEVELS = "Canvas/LevelSelectDialog";
constexpr const char* DESERT_OFFER = "Canvas/DesertOfferDialog";
constexpr const char* OFFER_COINS = "Canvas/OfferCoinsDialog";
constexpr const char* DOUBLER_DIALOG = "Canvas/CoinDoublerDialog";

// The list holds what was triggered since it was last cleared, so a test that looks for a second
// trigger has to clear it in between.
bool Triggered(AchievementEnum achievement) {
    const auto& all = AchievementUtil::Triggered();
    return std::find(all.begin(), all.end(), achievement) != all.end();
}

// The hangar scene as the game ships it, for a player with the given coins.
class SelectRotavoTest : public EngineTest {
protected:
    // The coins are set before loading so that prices and buttons start from them. The two frames
    // let the scene's components start up before a test touches them.
    SelectRotavo& Open(int coins) {
        GlobalPlayerState::Instance().coins = coins;
        SceneManager::LoadScene("selectrotavo");
        Step(2);
        return Screen();
    }
    static SelectRotavo& Screen() { return *SceneManager::FindObjectOfType<SelectRotavo>(); }
    // Finds inactive objects too, which the tests rely on when they check that a dialog is closed.
    // A wrong path is printed by the failed expectation.
    static GameObject& At(const std::string& path) {
        GameObject* found = SceneManager::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    static T& Get(const std::string& path) {
        return *At(path).GetComponent<T>();
    }
    // Browses to the model with this id.
    void Show(const std::string& id) {
        SelectRotavo& screen = Screen();
        // Browsing wraps around, so the count of models bounds the loop: an unknown id ends after
        // one full round and fails below. Owned models passed on the way become the selected one,
        // as they do for a player.
        for (size_t i = 0; i < screen.Rotavos.size() && screen.DisplayedRotavo->Id() != id; ++i)
            screen.NextRotavo();
        ASSERT_EQ(screen.DisplayedRotavo->Id(), id);
        Step();
    }
    // Press and release both go in before the frame, so one Step sees a complete key stroke and no
    // key stays held for the next one.
    void Tap(KeyCode key) {
        ScriptedInput::PressKey(key);
        ScriptedInput::ReleaseKey(key);
        Step();
    }
    // The object that has the keyboard focus, or null when nothing has it.
    static GameObject* Selected() {
        return ui::EventSystem::Current()->CurrentSelectedGameObject();
    }
    static int Coins() { return GlobalPlayerState::Instance().coins; }
    void TryGoldenBoyWithTooFewCoins(bool offerExpected);
};

// The cost is the model's ratio times 5 times the level being bought, where GetUpgradeCost takes
// the level the model has now. For "basic" with ratio 2, going from level 2 to 3 costs 2 * 5 * 3 =
// 30; for "starter" with ratio 1, the last step costs 1 * 5 * 5 = 25.
TEST_F(SelectRotavoTest, UpgradeStepsCostTheModelsRatioTimesFiveTimesTheNextLevel) {
    struct Case {
        const char* id;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"starter", {5, 10, 15, 20, 25}},
        {"basic", {10, 20, 30, 40, 50}},
        {"cargo", {15, 30, 45, 60, 75}},
        {"ufo", {20, 40, 60, 80, 100}},
    };
    Open(0);
    for (const Case& c : cases) {
        Show(c.id);
        for (int level = 0; level < 5; ++level)
            EXPECT_EQ(Screen().GetUpgradeCost(level), c.steps[level]) << c.id << " " << level;
    }
}

TEST_F(SelectRotavoTest, AStepIsPaidOnceAndTakenAgainForFree) {
    // With 14 coins the first step costs 5 and leaves 9. A second charge for the same step would
    // leave 4, so the 9 at the end proves that it was free.
    SelectRotavo& screen = Open(14);
    Rotavo& starter = GlobalPlayerState::Instance().SelectedRotavo();
    ui::Text& price = Get<ui::Text>(std::string(UI) + "Upgrades/Rows/Engine/Price");
    EXPECT_EQ(price.text, "-5");

    screen.AddEngine();
    Step();
    EXPECT_EQ(Coins(), 9);
    EXPECT_EQ(starter.Power, 1);
    EXPECT_EQ(starter.UnlockedPower, 1);
    EXPECT_EQ(price.text, "-10");

    // Going down lowers the level in use but not the highest level paid for. The gap between the
    // two is what makes the next step up free.
    screen.SubtractEngine();
    Step();
    EXPECT_EQ(starter.Power, 0);
    EXPECT_EQ(starter.UnlockedPower, 1);
    EXPECT_FALSE(price.Enabled()) << "a paid step shows no price";
    // The first pip now stands for a level that is paid but not in use, and the bar has a sprite
    // of its own for that.
    auto& bar = Get<UiBar>(std::string(UI) + "Upgrades/Rows/Engine/Bar");
    EXPECT_EQ(At(std::string(UI) + "Upgrades/Rows/Engine/Bar/Pip0")
                  .GetComponent<ui::Image>()
                  ->sprite.Name(),
              bar.unlockedSprite.Name());

    screen.AddEngine();
    EXPECT_EQ(Coins(), 9);
    EXPECT_EQ(starter.Power, 1);

    // Every step is saved at once.
    GlobalPlayerState::Reload();
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 9);
    EXPECT_EQ(GlobalPlayerState::Instance().SelectedRotavo().Power, 1);
    EXPECT_EQ(GlobalPlayerState::Instance().SelectedRotavo().UnlockedPower, 1);
}

TEST_F(SelectRotavoTest, TheTopLevelBuysNothing) {
    // There are plenty of coins, so a refusal can only come from the level being at its top.
    SelectRotavo& screen = Open(1000);
    Rotavo& starter = GlobalPlayerState::Instance().SelectedRotavo();
    starter.Power = starter.UnlockedPower = 5;
    screen.AddEngine();
    // Longer than the half second after which a refused purchase would open the coin offer, so its
    // absence means something.
    StepSeconds(1.0);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(starter.Power, 5);
    EXPECT_FALSE(At(OFFER_COINS).ActiveSelf());
}

// Buying "goldenboy" with one coin too few.
void SelectRotavoTest::TryGoldenBoyWithTooFewCoins(bool offerExpected) {
    SelectRotavo& screen = Open(9999);
    Show("goldenboy");
    screen.PurchaseRotavo();
    EXPECT_EQ(Coins(), 9999);
    EXPECT_FALSE(screen.DisplayedRotavo->Unlocked);
    // Checked without a frame in between: the counter changes colour in the same call that refuses
    // the purchase.
    EXPECT_NE(Get<ui::Text>(std::string(UI) + "Coins/CoinText").color, Color::White());
    // The two waits end at 0.4 and 0.6 seconds, on either side of the half second the offer is
    // delayed.
    StepSeconds(0.4);
    EXPECT_FALSE(At(OFFER_COINS).ActiveSelf());
    StepSeconds(0.2);
    EXPECT_EQ(At(OFFER_COINS).ActiveSelf(), offerExpected);
}

TEST_F(SelectRotavoTest, TooFewCoinsFlashTheCounterAndOfferAVideoHalfASecondLater) {
    TryGoldenBoyWithTooFewCoins(true);
}

TEST_F(SelectRotavoTest, TooFewCoinsOfferNoVideoWhileItsTimerRuns) {
    // Resetting starts the cooldown. The purchase is refused and the counter flashes as before,
    // but the offer stays closed.
    Timers::ResetTimer(Timer::STORE_COIN_REWARD_COOLDOWN);
    TryGoldenBoyWithTooFewCoins(false);
}

TEST_F(SelectRotavoTest, BuyingAModelOwnsSelectsAndSavesIt) {
    // The model costs 300, so 500 coins leave 200. A second charge would not fit into the
    // remainder unnoticed, as the later calls check for exactly 200.
    SelectRotavo& screen = Open(500);
    Show("basic");
    // For a model that is not owned, the purchase details take the place of the play button.
    // Buying it swaps them back and brings up the upgrade rows.
    EXPECT_FALSE(At(std::string(UI) + "PlayButton").ActiveSelf());
    EXPECT_TRUE(At(std::string(UI) + "Upgrades/PurchaseInfo").ActiveSelf());

    screen.PurchaseRotavo();
    Step();
    EXPECT_EQ(Coins(), 200);
    EXPECT_TRUE(screen.DisplayedRotavo->Unlocked);
    EXPECT_EQ(GlobalPlayerState::Instance().SelectedRotavo().Id(), "basic");
    EXPECT_TRUE(At(std::string(UI) + "PlayButton").ActiveSelf());
    EXPECT_TRUE(At(std::string(UI) + "Upgrades/Rows").ActiveSelf());
    EXPECT_TRUE(Triggered(AchievementEnum::GET_TO_DA_ROTAVO));
    EXPECT_TRUE(Triggered(AchievementEnum::UPGRADED_RESCUE_GEAR));

    screen.PurchaseRotavo();  // already owned: nothing more is spent
    EXPECT_EQ(Coins(), 200);

    GlobalPlayerState::Reload();
    GlobalPlayerState& saved = GlobalPlayerState::Instance();
    EXPECT_EQ(saved.coins, 200);
    // The new model joins the starter in the saved list instead of replacing it.
    EXPECT_EQ(saved.Rotavos().size(), 2u);
    EXPECT_EQ(saved.SelectedRotavo().Id(), "basic");
    EXPECT_TRUE(saved.SelectedRotavo().Unlocked);
}

TEST_F(SelectRotavoTest, OutOfSeasonTheSledIsNotListed) {
    using namespace std::chrono;
    // The calendar is set before the scene opens because the list of models is put together then.
    DisableByDateRange::SetCalendar([] { return 2026y / July / 1; });
    SelectRotavo& screen = Open(0);
    ASSERT_EQ(screen.Rotavos.size(), 14u);
    Show("fullufo");
    // With 14 models the last index is 13. From "fullufo" at 12 one step reaches "vacuum" at 13,
    // the next wraps to 0, and a step back from 0 wraps to 13 again.
    EXPECT_EQ(screen.index, 12);
    screen.NextRotavo();
    EXPECT_EQ(screen.DisplayedRotavo->Id(), "vacuum");
    screen.NextRotavo();
    EXPECT_EQ(screen.index, 0);
    screen.PreviousRotavo();
    EXPECT_EQ(screen.DisplayedRotavo->Id(), "vacuum");
}

TEST_F(SelectRotavoTest, TheSledIsListedInItsSeason) {
    using namespace std::chrono;
    DisableByDateRange::SetCalendar([] { return 2026y / December / 24; });
    SelectRotavo& screen = Open(0);
    ASSERT_EQ(screen.Rotavos.size(), 15u);
    // In season the sled takes index 12, the place "fullufo" has without it, so fixed indexes into
    // this list are good for one season only.
    EXPECT_EQ(screen.Rotavos[12]->Id(), "santasled");
}

TEST_F(SelectRotavoTest, BrowsingShowsEachModelOnThePadAndSelectsOwnedOnes) {
    SelectRotavo& screen = Open(0);
    Show("basic");
    EXPECT_EQ(GlobalPlayerState::Instance().SelectedRotavo().Id(), "starter")
        << "a model not owned is shown, not selected";
    // The helicopter on the pad is replaced while browsing, even for a model the player does not
    // own. Its object bears the display name "RESCUE", while the id stays "basic".
    auto* helicopter = SceneManager::FindObjectOfType<PlayerSpawn>()->currentRotavoBody.Get();
    ASSERT_NE(helicopter, nullptr);
    EXPECT_EQ(helicopter->Name(), "RESCUE");
    EXPECT_EQ(Get<ui::Text>(std::string(UI) + "Preview/Name").text, "RESCUE");
    screen.PreviousRotavo();
    EXPECT_EQ(GlobalPlayerState::Instance().SelectedRotavo().Id(), "starter");
    EXPECT_TRUE(At(std::string(UI) + "PlayButton").ActiveSelf());
}

TEST_F(SelectRotavoTest, MaxingOutAModelIsAnAchievementOnEveryLaterActivation) {
    SelectRotavo& screen = Open(1000);
    Rotavo& starter = GlobalPlayerState::Instance().SelectedRotavo();
    // Power and armour are already full, so the ladder step is the one that completes the model.
    // Since UnlockedLadder is 5, the step from 4 to 5 costs nothing.
    starter.Power = starter.Armor = 5;
    starter.Ladder = 4;
    starter.UnlockedLadder = 5;
    screen.AddLadder();
    EXPECT_EQ(starter.Ladder, 5);
    EXPECT_TRUE(Triggered(AchievementEnum::MAXED_OUT_BABY));
    // Without clearing, the trigger from the purchase would satisfy the last check. Browsing away
    // and back must trigger the achievement again by itself.
    AchievementUtil::ClearTriggered();
    screen.NextRotavo();
    screen.PreviousRotavo();
    EXPECT_TRUE(Triggered(AchievementEnum::MAXED_OUT_BABY));
}

TEST_F(SelectRotavoTest, TheDesertIsDiscountedForAVideoAndThenBought) {
    // 120 coins are too few for the full price of 200 but enough for the discounted 50, so the
    // same player meets both outcomes and ends with 70.
    SelectRotavo& screen = Open(120);
    screen.LevelSelect();
    Step(2);
    auto& levels = Get<SelectLevelDialog>(LEVELS);
    auto& offer = Get<LevelUnlockDiscountOfferDialog>(DESERT_OFFER);

    // At the full price this opens the discount offer and spends nothing. After the video the same
    // call buys the level.
    levels.UnlockDesert();
    Step();
    ASSERT_TRUE(At(DESERT_OFFER).ActiveSelf());
    offer.Purchase();  // 200 is more than 120
    // Gives the refused purchase time to bring up the coin offer, which is then closed so that the
    // discount offer can be used again.
    StepSeconds(0.6);
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(At(OFFER_COINS).ActiveSelf());
    Get<OfferCoinsDialog>(OFFER_COINS).CloseDialog();
    Step();

    offer.WatchDiscountVideo();
    Step();
    // The video lowers the stored price at once and closes its offer, but buys nothing yet.
    EXPECT_EQ(GlobalPlayerState::Instance().DesertCost(), 50);
    EXPECT_FALSE(At(DESERT_OFFER).ActiveSelf());

    levels.UnlockDesert();
    Step();
    EXPECT_EQ(Coins(), 70);
    const auto& unlocked = GlobalPlayerState::Instance().GetUnlockedLevels();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), Level::DESERT), unlocked.end());
    EXPECT_TRUE(levels.desertUnlockedDialog->ActiveSelf());
    EXPECT_FALSE(levels.desertLockedDialog->ActiveSelf());

    // Called directly, past the dialogs, to show that the purchase itself refuses a level that is
    // already unlocked.
    screen.PurchaseDesert({});  // twice: nothing more is spent
    EXPECT_EQ(Coins(), 70);
}

TEST_F(SelectRotavoTest, ALevelNotInTheGameShowsAsComingSoon) {
    Open(1000).LevelSelect();
    Step(2);
    for (const char* level : {"DesertDialog", "SurvivalDialog"}) {
        std::string panel = std::string(LEVELS) + "/Dialogs/" + level;
        // The expectation follows from which scenes the game has, so the test holds before and
        // after a level is added. The std::string makes this a comparison of the text and not of
        // two pointers.
        bool exists =
            SceneManager::SceneExists(level == std::string("DesertDialog") ? "desert" : "survival");
        EXPECT_EQ(At(panel + "/Available").ActiveSelf(), exists) << level;
        EXPECT_EQ(At(panel + "/ComingSoon").ActiveSelf(), !exists) << level;
    }
    EXPECT_TRUE(At(std::string(LEVELS) + "/Dialogs/OilRigDialog/PlayButton").ActiveInHierarchy());
}

TEST_F(SelectRotavoTest, FlyingStartsStageOneThroughTheLoadingScreen) {
    // The stage number is static and outlives a scene, so a leftover 4 shows that starting from
    // the hangar sets it back to 1.
    LevelConfig::levelNumber = 4;
    Open(0).LevelSelect();
    Step(2);
    Get<SelectLevelDialog>(LEVELS).FlyOilRig();
    // The level's name is kept here while the transition first goes to the loading screen, so the
    // two names differ on purpose.
    EXPECT_EQ(SelectRotavo::loadedLevel, "testscene");
    EXPECT_EQ(LevelConfig::levelNumber, 1);
    EXPECT_EQ(SceneManager::FindObjectOfType<SceneTransition>()->nextScene, "loadingscreen");
    // Once the flight has been chosen, the way back is blocked so that a second transition cannot
    // be started.
    EXPECT_FALSE(Get<ui::Button>(std::string(UI) + "BackButton").interactable);
}

TEST_F(SelectRotavoTest, TheDoublerDoublesRewardsForTenMinutes) {
    std::int64_t now = 639'030'432'000'000'000;
    // The clock reads the variable by reference, so adding ticks to it moves time for the timers
    // without any waiting.
    Timers::SetClock([&now] { return now; });
    Open(0);
    Get<CoinDoubler>(std::string(UI) + "CoinDoublerButton").OpenDialog();
    Step(2);
    // Clicking the button in the scene, not calling a method, also tests that the scene connects
    // it to the doubler.
    Get<ui::Button>(std::string(DOUBLER_DIALOG) + "/Dialog/ActivateCoinDoubler").Click();
    Step();
    EXPECT_FALSE(At(DOUBLER_DIALOG).ActiveSelf());
    EXPECT_TRUE(At(std::string(UI) + "DoublerIndicator").ActiveSelf());

    // Five minutes in, a reward of 4 is paid as 8. Six minutes later, at eleven, the ten minutes
    // are over and it is 4 again.
    now += 5 * 60 * Timer::TICKS_PER_SECOND;
    EXPECT_EQ(GlobalPlayerState::Instance().SavePerson(4), 8);
    now += 6 * 60 * Timer::TICKS_PER_SECOND;
    EXPECT_EQ(GlobalPlayerState::Instance().SavePerson(4), 4);
    Step();
    EXPECT_FALSE(At(std::string(UI) + "DoublerIndicator").ActiveSelf());
    // The doubler and the wait for its next video are separate timers; the first has run out here
    // while the second is still going.
    EXPECT_GT(Timers::GetRemaining(Timer::COIN_DOUBLER_AD_COOLDOWN), 0)
        << "the hour's wait runs on";
}

TEST_F(SelectRotavoTest, TheDoublerButtonIsOffWhileADoublerModelIsShown) {
    SelectRotavo& screen = Open(0);
    auto& button = Get<ui::Button>(std::string(UI) + "CoinDoublerButton");
    // The model is only shown, not owned, and that is enough to turn the button off and the
    // indicator on.
    Show("goldenboy");
    EXPECT_FALSE(button.interactable);
    EXPECT_TRUE(At(std::string(UI) + "DoublerIndicator").ActiveSelf());
    // A dialog that closes gives the screen's buttons back, but not this one.
    screen.LevelSelect();
    Step(2);
    Get<SelectLevelDialog>(LEVELS).CloseDialog();
    Step(2);
    EXPECT_FALSE(button.interactable);
    screen.NextRotavo();
    // Checked without another frame: the button follows the displayed model within the call that
    // changes it.
    EXPECT_TRUE(button.interactable);
}

TEST_F(SelectRotavoTest, ClosingTheCoinOfferGivesTheFocusBackToWhereItCameFrom) {
    SelectRotavo& screen = Open(0);
    Step();
    // After opening, the focus rests on the play button, which the first half of the test expects
    // to return to.
    EXPECT_EQ(Selected(), &At(std::string(UI) + "PlayButton"));

    // From the screen: back to the play button.
    screen.AddEngine();
    StepSeconds(0.6);
    ASSERT_TRUE(At(OFFER_COINS).ActiveSelf());
    Step();
    EXPECT_EQ(Selected(), &At(std::string(OFFER_COINS) + "/Dialog/Ads"));
    auto& freeCoins = Get<ui::Button>(std::string(UI) + "Coins/AddCoins");
    // These extra frames give the button's own timer logic the chance to switch it on again, which
    // must not happen under an open dialog.
    Step(3);
    EXPECT_FALSE(freeCoins.interactable) << "a timer button stays off while the offer is open";
    Get<OfferCoinsDialog>(OFFER_COINS).CloseDialog();
    Step(2);
    EXPECT_EQ(Selected(), &At(std::string(UI) + "PlayButton"));
    EXPECT_TRUE(freeCoins.interactable);

    // From the desert offer: back to its video button.
    screen.LevelSelect();
    Step(2);
    Get<SelectLevelDialog>(LEVELS).UnlockDesert();
    // Now two dialogs lie under the coin offer that follows. Closing it must give the focus to the
    // one directly below and not to the screen's play button.
    Step(2);
    Get<LevelUnlockDiscountOfferDialog>(DESERT_OFFER).Purchase();
    StepSeconds(0.6);
    ASSERT_TRUE(At(OFFER_COINS).ActiveSelf());
    Get<OfferCoinsDialog>(OFFER_COINS).CloseDialog();
    Step(2);
    EXPECT_EQ(Selected(), &At(std::string(DESERT_OFFER) + "/Dialog/Ads"));
}

TEST_F(SelectRotavoTest, TheBackKeyClosesTheTopDialogThenLeavesForTheMenu) {
    // Builds a stack of screen, level dialog and desert offer. Each press of the back key takes
    // off one layer, and a frame passes before the focus is checked on the layer below.
    SelectRotavo& screen = Open(0);
    screen.LevelSelect();
    Step(2);
    Get<SelectLevelDialog>(LEVELS).UnlockDesert();
    Step(2);
    Tap(KeyCode::ESCAPE);
    EXPECT_FALSE(At(DESERT_OFFER).ActiveSelf());
    EXPECT_TRUE(At(LEVELS).ActiveSelf());
    Step();
    EXPECT_EQ(Selected(), &At(std::string(LEVELS) + "/Dialogs/OilRigDialog/PlayButton"));
    Tap(KeyCode::ESCAPE);
    EXPECT_FALSE(At(LEVELS).ActiveSelf());
    Step();
    EXPECT_EQ(Selected(), &At(std::string(UI) + "PlayButton"));
    Tap(KeyCode::ESCAPE);
    // With no dialog left, the same key starts the transition to the menu.
    EXPECT_EQ(SceneManager::FindObjectOfType<SceneTransition>()->nextScene, "menutest");
}

TEST_F(SelectRotavoTest, AKeyBringsTheFocusBackWhenItWasLost) {
    Open(0);
    ui::EventSystem::Current()->SetSelectedGameObject(nullptr);
    // The key only restores the focus to the play button; it does not also move on to the button
    // below.
    Tap(KeyCode::DOWN_ARROW);
    Step();
    EXPECT_EQ(Selected(), &At(std::string(UI) + "PlayButton"));
}

TEST_F(SelectRotavoTest, TheStatsBarsMeasureTheHelicopterOnThePad) {
    SelectRotavo& screen = Open(1000);
    const std::string engine = std::string(UI) + "Upgrades/EngineStats/Track/Fill";
    const auto& bar = Get<EngineStatsBar>(engine);
    // The width is copied before the upgrade, because the component itself is resized in place.
    float before = Get<ui::RectTransform>(engine).sizeDelta.x;
    EXPECT_GT(before, 0.f);
    screen.AddEngine();
    Step();
    // One engine level is one unit of power, so the bar grows by exactly one widthPerUnit.
    EXPECT_FLOAT_EQ(Get<ui::RectTransform>(engine).sizeDelta.x, before + bar.widthPerUnit)
        << "the engine level adds to the base power";

    // With no helicopter the figure is 0, clamped into each bar's range.
    EXPECT_FLOAT_EQ(EngineStatsBar().Width(nullptr), 0.f);
    // The armour bar's range does not begin at 0, so a missing helicopter still gives 2.5 * 9 =
    // 22.5, while the engine and mass bars shrink to nothing.
    EXPECT_FLOAT_EQ(ArmorStatsBar().Width(nullptr), 2.5f * 9.f);
    EXPECT_FLOAT_EQ(MassStatsBar().Width(nullptr), 0.f);
}

TEST_F(SelectRotavoTest, TheDoublerIndicatorShowsInALevelForADoublerModel) {
    GameObject& hud = GameObject::Create("Hud");
    GameObject& indicator = GameObject::Create("Doubled");
    // The activator sits on another object than the indicator, so hiding the indicator does not
    // stop the component that has to show it again.
    auto& activator = hud.AddComponent<CoinDoublerActivator>();
    activator.coinDoublerIndicator = &indicator;
    Step();
    EXPECT_FALSE(indicator.ActiveSelf());

    std::shared_ptr<Rotavo> golden = Rotavo::Create("GoldenBoyRotavo");
    golden->Unlocked = true;
    // The model is put straight into the player state without the hangar screen. The activator
    // notices the change on the next frame.
    GlobalPlayerState::Instance().selectedRotavo = golden;
    Step();
    EXPECT_TRUE(indicator.ActiveSelf());
}

TEST_F(SelectRotavoTest, ShortcutsBrowseUnlessADialogIsOpen) {
    SelectRotavo& screen = Open(0);
    // E moves on and Q moves back: from the starter to "basic", back to the starter, then around
    // the front of the list to its end, "vacuum".
    Tap(KeyCode::E);
    EXPECT_EQ(screen.DisplayedRotavo->Id(), "basic");
    Tap(KeyCode::Q);
    Tap(KeyCode::Q);
    EXPECT_EQ(screen.DisplayedRotavo->Id(), "vacuum");
    screen.LevelSelect();
    Step();
    // The level dialog is open now, so the same key that browsed before must leave the displayed
    // model alone.
    Tap(KeyCode::E);
    EXPECT_EQ(screen.DisplayedRotavo->Id(), "vacuum");
}

}  // namespace
}  // namespace rotavo::test
