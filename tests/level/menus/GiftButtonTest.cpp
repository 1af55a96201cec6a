/*
 * Checks the free gift on the results screen: what it pays, when it is saved, and how its cooldown
 * shows and ends. The fixture loads a sandbox level with the real menu canvas and ends the run so
 * that the results appear. A test clock moves time by hand, so an hour passes without waiting.
 */
#include <string>

#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "level/LevelSandbox.h"
#include "level/menus/GiftButton.h"
#include "level/menus/MenuManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "progress/timers/TimerClock.h"

namespace rotavo::test {
namespace {

using namespace platform;

constexpr const char* BUTTONS = "MenuCanvas/FinishedMenu/Dialog/ButtonHolder/";
// Seconds in a minute, the unit AdvanceSeconds takes: 59 * MINUTES is 3540 seconds.
constexpr std::int64_t MINUTES = 60;

// The results screen of the game's own menu canvas, after a run that ended.
class GiftButtonTest : public LevelSandbox {
protected:
    // The extra objects must be set before LoadLevel builds the scene. The event system is needed
    // by the keyboard test, which moves the selection.
    GiftButtonTest() {
        CopyMenuContent();
        extraObjects = R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"template": "UI/MenuCanvas"})";
    }

    void ShowResults() {
        LoadLevel();
        EndCameraDrive();
        config().Die();
        Step(2);
        ASSERT_EQ(SceneManager::FindObjectOfType<MenuManager>()->state,
                  MenuManager::MenuState::FINISHED_MENU);
    }
    static GameObject& At(const std::string& path) {
        GameObject* found = SceneManager::Find(BUTTONS + path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static ui::Button& Gift() { return *At("GiftButton").GetComponent<ui::Button>(); }
    static std::string Label() { return At("GiftButton/Label").GetComponent<ui::Text>()->text; }
    static int Coins() { return GlobalPlayerState::Instance().coins; }
    // Reloads the player state first, so the number comes from what was saved and not from memory.
    static int SavedCoins() {
        GlobalPlayerState::Reload();
        return Coins();
    }
};

TEST_F(GiftButtonTest, TheGiftPaysFiftyCoinsOnceAnHour) {
    // Created before the level loads, so the screen works on the controlled time from the start.
    TimerClock clock;
    ShowResults();
    GlobalPlayerState::Instance().coins = 7;
    EXPECT_TRUE(Gift().IsInteractable());
    EXPECT_TRUE(At("GiftButton/UISparkle").ActiveSelf());
    EXPECT_EQ(Label(), "FREE GIFT");

    Gift().Click();
    EXPECT_EQ(Coins(), 57);
    EXPECT_EQ(SavedCoins(), 57) << "the gift is saved at once";
    Step(10);
    EXPECT_FALSE(Gift().IsInteractable()) << "the cooldown runs";
    EXPECT_FALSE(At("GiftButton/UISparkle").ActiveSelf());
    // The clock has not moved during the ten frames, so the full hour is still showing.
    EXPECT_EQ(Label(), "1:00:00");
    GameObject* counter = SceneManager::Find("MenuCanvas/FinishedMenu/Dialog/Coins/CoinText");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponent<ui::Text>()->text, "57");

    // A second try within the hour, through the button or not, pays nothing.
    clock.AdvanceSeconds(59 * MINUTES);
    Step(10);
    // 3600 seconds less the 3540 that have passed leaves one minute.
    EXPECT_EQ(Label(), "0:01:00");
    Gift().Click();
    // Calling the method directly goes round the disabled button, so the cooldown must be enforced
    // in GiveFreeGift as well.
    Gift().GetComponent<GiftButton>()->GiveFreeGift();
    EXPECT_EQ(Coins(), 57);

    // This completes exactly 60 minutes, the first moment at which the gift is due again.
    clock.AdvanceSeconds(MINUTES);
    Step(10);
    EXPECT_TRUE(Gift().IsInteractable());
    EXPECT_TRUE(At("GiftButton/UISparkle").ActiveSelf());
    EXPECT_EQ(Label(), "FREE GIFT");
    Gift().Click();
    EXPECT_EQ(Coins(), 107) << "an hour later it pays again";
}

TEST_F(GiftButtonTest, TheKeysReachTheGiftLikeTheOtherButtons) {
    TimerClock clock;
    ShowResults();
    auto* events = ui::EventSystem::Current();
    // The focus starts on a known button, from which the gift is three presses to the right.
    events->SetSelectedGameObject(&At("PlayButton"));
    for (int press = 0; press < 3; ++press) Tap(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &At("GiftButton"));
    // The payout is checked as a difference, so the balance the run ended with does not matter.
    int before = Coins();
    Tap(KeyCode::RETURN);
    EXPECT_EQ(Coins(), before + GiftButton::GIFT_COINS);
}

}  // namespace
}  // namespace rotavo::test
