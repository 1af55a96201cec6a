/*
 * Walks through the in-game menus on the real menu canvas: the continue offer, pause, help,
 * results and the stage-cleared banner. The tests bring a sandbox level to a given state, press
 * buttons or keys, and compare the level state with the menu shown, since the two have to change
 * together. They also check which button holds the focus, as players without a pointer depend on
 * it. Countdown timing is driven by a test clock, and the stopwatch format is tested on its own.
 */
#include <string>

#include <gtest/gtest.h>

#include "level/LevelConfig.h"
#include "level/LevelSandbox.h"
#include "level/menus/ContinueTimerBar.h"
#include "level/menus/MenuManager.h"
#include "level/menus/StopwatchTimer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Timer.h"
#include "progress/Timers.h"
#include "progress/timers/TimerClock.h"
#include "services/achievements/AchievementUtil.h"

namespace rotavo::test {
namespace {

using namespace platform;
using State = LevelConfig::LevelState;
using Menu = MenuManager::MenuState;

// These prefixes are joined with the path of an object inside the menu, for lookup through At and
// ButtonAt.
constexpr const char* CONTINUE = "MenuCanvas/ContinueMenu/";
constexpr const char* PAUSE = "MenuCanvas/PauseMenu/Dialog/HorizontalButtons/";
constexpr const char* RESULTS = "MenuCanvas/FinishedMenu/Dialog/";

// The sandbox level with the game's own menu canvas, an event system and the screenshot file.
class MenuScreensTest : public LevelSandbox {
protected:
    // LoadLevel builds the scene from these objects, so they are set here, before a test loads it.
    // Without the event system there would be no selection to check.
    MenuScreensTest() {
        CopyMenuContent();
        extraObjects = R"({"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Share", "components": [{"type": "ShareUtil"}]},
            {"template": "UI/MenuCanvas"})";
    }

    // Skips the intro drive, so the tests start from a running level.
    LevelConfig& Running() {
        LoadLevel();
        EndCameraDrive();
        return config();
    }
    // The helicopter crashes and the continue offer is up.
    void CrashIntoTheOffer() {
        // Continue returns a sequence that plays over several frames, so the offer is up only
        // after some seconds. The assertion stops this helper if it is not.
        config().StartSequence(config().Continue());
        StepSeconds(3.0);
        ASSERT_EQ(menus().state, Menu::CONTINUE_MENU);
    }
    static MenuManager& menus() { return *SceneManager::FindObjectOfType<MenuManager>(); }
    static GameObject& At(const std::string& path) {
        GameObject* found = SceneManager::Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static ui::Button& ButtonAt(const std::string& path) {
        return *At(path).GetComponent<ui::Button>();
    }
    // May be null when nothing is selected, so it is compared as a pointer.
    static GameObject* Selected() {
        return ui::EventSystem::Current()->CurrentSelectedGameObject();
    }
};

TEST_F(MenuScreensTest, ACrashWithTooFewCoinsOffersOnlyTheVideo) {
    LevelConfig& level = Running();
    EXPECT_EQ(menus().state, Menu::HUD);
    EXPECT_TRUE(menus().hud->ActiveSelf());
    GlobalPlayerState::Instance().coins = 3;
    CrashIntoTheOffer();
    EXPECT_EQ(level.levelState, State::CONTINUE);
    EXPECT_FALSE(menus().hud->ActiveSelf());
    ui::Button& coins = ButtonAt(std::string(CONTINUE) + "HorizontalButtons/CoinContinue");
    ui::Button& video = ButtonAt(std::string(CONTINUE) + "HorizontalButtons/VideoContinue");
    EXPECT_FALSE(coins.IsInteractable()) << "a continue costs 5 coins on stage 1";
    EXPECT_TRUE(video.IsInteractable());
    EXPECT_EQ(Selected(), &video.gameObject()) << "the focus goes to the button that works";

    // The click takes effect at once: the level is running again before another frame passes.
    video.Click();
    EXPECT_EQ(level.levelState, State::RUNNING);
    EXPECT_EQ(menus().state, Menu::HUD);
    // Exactly the price of a continue, so this also checks that the last coins may be spent. The
    // two buttons now swap roles compared with the first crash.
    GlobalPlayerState::Instance().coins = 5;
    CrashIntoTheOffer();
    // The step gives the buttons and the focus a frame to catch up with the new balance.
    Step();
    EXPECT_TRUE(coins.IsInteractable());
    EXPECT_FALSE(video.IsInteractable()) << "the video cooldown runs after a video continue";
    EXPECT_EQ(Selected(), &coins.gameObject());
    ButtonAt(std::string(CONTINUE) + "StopButton").Click();
    EXPECT_EQ(level.levelState, State::DEAD);
    EXPECT_EQ(menus().state, Menu::FINISHED_MENU);
}

TEST_F(MenuScreensTest, AContinueForCoinsShowsTheBalanceLeftOnTheHud) {
    // Set before the level loads, so the counter starts at 12. The continue costs 5, which leaves
    // 7.
    GlobalPlayerState::Instance().coins = 12;
    Running();
    auto& counter = *At("MenuCanvas/Hud/Coins/CoinText").GetComponent<ui::Text>();
    EXPECT_EQ(counter.text, "12");
    CrashIntoTheOffer();
    ButtonAt(std::string(CONTINUE) + "HorizontalButtons/CoinContinue").Click();
    EXPECT_EQ(GlobalPlayerState::Instance().coins, 7);
    EXPECT_EQ(counter.text, "7");
}

TEST_F(MenuScreensTest, TheCountdownShrinksChangesColourAndEndsTheRun) {
    // Must exist before the offer opens, or the countdown would not start from the controlled
    // time.
    TimerClock clock;
    LevelConfig& level = Running();
    CrashIntoTheOffer();
    // The clock stands still unless moved: the offer opened now.
    std::int64_t opened = clock.now;
    GameObject& barObject = At(std::string(CONTINUE) + "TimerBar/Bar");
    auto& bar = *barObject.GetComponent<ui::RectTransform>();
    auto& image = *barObject.GetComponent<ui::Image>();
    // The bar is 59 wide and empties over 10 seconds, so at 5 s it is 29.5 and at 7.6 s it is 59 *
    // 0.24 = 14.16. With exactly a quarter left it is still yellow, and just below that it turns
    // red.
    struct Case {
        double elapsed;  // since the offer opened
        float width;
        const char* sprite;
    };
    for (Case c : {Case{0.0, 59.f, "ui/BarGreen"}, Case{5.0, 29.5f, "ui/BarGreen"},
                   Case{7.5, 14.75f, "ui/BarYellow"}, Case{7.6, 14.16f, "ui/BarRed"}}) {
        // Set from the opening time rather than added to the last case, so rounding does not build
        // up.
        clock.now = opened + static_cast<std::int64_t>(c.elapsed * Timer::TICKS_PER_SECOND);
        Step();
        EXPECT_NEAR(bar.Size().x, c.width, 1e-3) << c.elapsed << " s in";
        EXPECT_EQ(image.sprite.Name(), c.sprite) << c.elapsed << " s in";
        EXPECT_EQ(level.levelState, State::CONTINUE);
    }
    // The last case stood at 7.6 s, so this makes 10.6 s, past the end of the countdown.
    clock.AdvanceSeconds(3);
    Step();
    EXPECT_EQ(level.levelState, State::DEAD) << "the run ends when the bar is empty";
    EXPECT_EQ(menus().state, Menu::FINISHED_MENU);
}

TEST_F(MenuScreensTest, TheBackKeyEndsTheOfferResumesThePauseAndLeavesTheResults) {
    // An empty scene for the back key to lead to from the results. The last check waits for its
    // name.
    content.Write("scenes/menutest.json", R"({"objects": []})");
    LevelConfig& level = Running();
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(menus().state, Menu::PAUSE_MENU);
    // The focus is checked one frame after the menu opens.
    Step();
    EXPECT_EQ(Selected(), &At(std::string(PAUSE) + "PlayButton"));
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::RUNNING);
    EXPECT_EQ(menus().state, Menu::HUD);

    GlobalPlayerState::Instance().coins = 5;
    CrashIntoTheOffer();
    Tap(KeyCode::ESCAPE);
    EXPECT_EQ(level.levelState, State::DEAD);
    EXPECT_EQ(menus().state, Menu::FINISHED_MENU);
    // The extra frame would also reveal a key press that was handled twice and had already left
    // the results.
    Step();
    EXPECT_EQ(Selected(), &At(std::string(RESULTS) + "ButtonHolder/PlayButton"));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "level") << "one press ends the run only";
    Tap(KeyCode::ESCAPE);
    // The scene changes on the frame after the key press.
    Step();
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "menutest");
}

TEST_F(MenuScreensTest, TheNewHighScoreBadgeShowsOnce) {
    LevelConfig& level = Running();
    // The flag is static and has to be set before Die, which shows the results and clears it.
    LevelConfig::isHighScore = true;
    level.Die();
    GameObject& badge = At(std::string(RESULTS) + "NewHighScore");
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_FALSE(LevelConfig::isHighScore);
    // The flag is false by now, so showing the results again has to hide the badge left from the
    // first time.
    menus().ShowFinishedMenu(LevelConfig::isHighScore);
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST_F(MenuScreensTest, TheHelpOverlayOpensFromThePauseMenuAndReturnsToIt) {
    LevelConfig& level = Running();
    ButtonAt("MenuCanvas/Hud/PauseButton").Click();
    EXPECT_EQ(level.levelState, State::PAUSED);
    ButtonAt(std::string(PAUSE) + "HelpButton").Click();
    EXPECT_EQ(menus().state, Menu::TUTORIAL);
    EXPECT_TRUE(menus().tutorial->ActiveSelf());
    EXPECT_FALSE(menus().tvosTutorial->ActiveSelf()) << "the television's own overlay";
    // Game time stays stopped under the overlay, yet frames still run, so the focus can move to
    // the close button.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.f);
    Step();
    EXPECT_EQ(Selected(), &At("MenuCanvas/Tutorial/Dialog/Close"));

    ButtonAt("MenuCanvas/Tutorial/Dialog/Close").Click();
    EXPECT_EQ(menus().state, Menu::PAUSE_MENU);
    EXPECT_EQ(level.levelState, State::PAUSED);
    // If opening the help had stored PAUSED here, the play button would resume into a paused
    // level.
    EXPECT_EQ(level.stateBeforePause, State::RUNNING);
    ButtonAt(std::string(PAUSE) + "PlayButton").Click();
    EXPECT_EQ(level.levelState, State::RUNNING);
    EXPECT_EQ(menus().state, Menu::HUD);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.f);
}

TEST_F(MenuScreensTest, ClearingAStageShowsTheBannerOverTheHudAndCountsTheAchievements) {
    // Stage 11 expects nothing, which shows that the achievement for stage 10 is not given again
    // on a later stage.
    struct Case {
        int stage;
        std::vector<AchievementEnum> unlocked;
    };
    for (const Case& c : {Case{10, {AchievementEnum::ACE_PILOT}}, Case{11, {}},
                          Case{15, {AchievementEnum::TOP_GUN}}}) {
        // The triggered list outlives a level, and it is compared as a whole below, so it must be
        // emptied before each case.
        AchievementUtil::ClearTriggered();
        // Set before Running loads the level, which is built for this stage.
        LevelConfig::levelNumber = c.stage;
        Running();
        SaveEveryone();
        EXPECT_EQ(menus().state, Menu::COMPLETE_MENU);
        EXPECT_TRUE(menus().hud->ActiveSelf());
        EXPECT_TRUE(menus().completeMenu->ActiveSelf());
        EXPECT_EQ(AchievementUtil::Triggered(), c.unlocked) << "stage " << c.stage;
        Step();
        EXPECT_EQ(At("MenuCanvas/Hud/Stage").GetComponent<ui::Text>()->text,
                  "STAGE " + std::to_string(c.stage))
            << "the HUD names the stage just cleared until the next one loads";
    }
}

TEST(StopwatchTimerTest, ReadsMinutesSecondsAndMilliseconds) {
    // The fractions .5 and .25 are exact in a float, so the milliseconds come out without rounding
    // error. Minutes are not carried into hours: 3600.25 seconds reads as 60 minutes.
    EXPECT_EQ(StopwatchTimer::Format(75.5f), "01:15:500");
    EXPECT_EQ(StopwatchTimer::Format(0.f), "00:00:000");
    EXPECT_EQ(StopwatchTimer::Format(3600.25f), "60:00:250");
}

TEST_F(MenuScreensTest, TheHudStopwatchCountsWhileTheLevelRuns) {
    LoadLevel();
    // Thirty frames pass while the camera drive is still on, and the stopwatch must not move.
    Step(30);
    auto& stopwatch = *At("MenuCanvas/Hud/Stopwatch").GetComponent<StopwatchTimer>();
    EXPECT_FLOAT_EQ(stopwatch.time, 0.f) << "not during the intro drive";
    EndCameraDrive();
    StepSeconds(1.0);
    // Compared with the level's own count rather than with 1.0, so the display is held to what the
    // level measures.
    EXPECT_NEAR(stopwatch.time, config().stopwatchTimer, 0.02f);
}

}  // namespace
}  // namespace rotavo::test
