/*
 * Checks how a button and a text label follow a named cooldown timer: whether the button can be
 * pressed or is shown at all, and what the label reads. Widgets get their timer by name, while the
 * tests start it through the static Timers or by a click, move the test clock and then step
 * frames, because the widgets catch up only while frames run. The last test needs no scene and
 * calls the label's formatter directly.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "progress/TimerButton.h"
#include "progress/TimerCountdown.h"
#include "progress/timers/TimerClock.h"
#include "services/ads/RemovedAllAdsManager.h"

namespace rotavo {
namespace {

using platform::ui::Button;
constexpr std::int64_t SECOND = Timer::TICKS_PER_SECOND;

class TimerWidgetsTest : public test::UiTest {
protected:
    TimerButton& MakeTimerButton(const char* timer, std::function<void(TimerButton&)> setUp = {}) {
        // Fields are set before the widget wakes, as content sets them.
        Button& button = MakeButton("Gift", canvas, {0, 0});
        button.gameObject().SetActive(false);
        auto& widget = button.gameObject().AddComponent<TimerButton>();
        widget.timerId = timer;
        // The default argument is an empty std::function, which tests false here; calling it
        // unchecked would throw std::bad_function_call.
        if (setUp) setUp(widget);
        button.gameObject().SetActive(true);
        return widget;
    }
    static Button& ButtonOf(TimerButton& widget) { return *widget.GetComponent<Button>(); }

    test::TimerClock clock;
    platform::ui::Canvas& canvas = MakeCanvas();
};

TEST_F(TimerWidgetsTest, AButtonOnAnIdleTimerCanBePressedAndThePressStartsTheTimer) {
    TimerButton& widget =
        MakeTimerButton("FREE_GIFT_COOLDOWN", [](TimerButton& w) { w.clickResetsTimer = true; });
    int clicks = 0;
    ButtonOf(widget).AddListener([&] { ++clicks; });
    Step();
    // Nothing has started the timer yet, so the button is open after its first frame.
    ASSERT_TRUE(ButtonOf(widget).interactable);
    ButtonOf(widget).Click();
    EXPECT_EQ(clicks, 1) << "the button's own actions run too";
    // The clock has not moved since the click, so the whole hour is left: 3600 s in ticks.
    EXPECT_EQ(Timers::GetRemaining(Timer::FREE_GIFT_COOLDOWN), 3600 * SECOND);
    Step();
    EXPECT_FALSE(ButtonOf(widget).interactable);
    // 3601 s is one second more than the cooldown, so the test does not depend on what happens at
    // exactly zero.
    clock.AdvanceSeconds(3601);
    Step();
    EXPECT_TRUE(ButtonOf(widget).interactable);
}

TEST_F(TimerWidgetsTest, ARunningTimerHidesOrDisablesTheButton) {
    Timers::ResetTimer(Timer::COIN_DOUBLER_AD_COOLDOWN);
    TimerButton& hidden = MakeTimerButton(
        "COIN_DOUBLER_AD_COOLDOWN", [](TimerButton& w) { w.hidesButtonWhenTimerActive = true; });
    TimerButton& disabled = MakeTimerButton("COIN_DOUBLER_AD_COOLDOWN");
    // This timer is not started in the test, so only the flag can be what disables the button.
    TimerButton& forced =
        MakeTimerButton("ONE_SECOND", [](TimerButton& w) { w.forceInteractableToDisabled = true; });
    Step();
    EXPECT_FALSE(hidden.gameObject().ActiveSelf());
    EXPECT_TRUE(disabled.gameObject().ActiveSelf());
    EXPECT_FALSE(ButtonOf(disabled).interactable);
    EXPECT_FALSE(ButtonOf(forced).interactable) << "on an idle timer too";
}

TEST_F(TimerWidgetsTest, AButtonThatNeedsAVideoWaitsForTheAdFacade) {
    // The timer is idle, which alone would leave the button open, so the refusal comes from
    // requiresAds.
    TimerButton& alone =
        MakeTimerButton("STORE_COIN_REWARD_COOLDOWN", [](TimerButton& w) { w.requiresAds = true; });
    Step();
    EXPECT_FALSE(ButtonOf(alone).interactable) << "no ad facade in the scene";

    platform::GameObject::Create("Ads").AddComponent<RemovedAllAdsManager>();
    // A second button is made once the facade exists; the test does not say whether the first one
    // would notice it.
    TimerButton& withAds =
        MakeTimerButton("STORE_COIN_REWARD_COOLDOWN", [](TimerButton& w) { w.requiresAds = true; });
    Step();
    EXPECT_TRUE(ButtonOf(withAds).interactable);
}

TEST_F(TimerWidgetsTest, ACountdownShowsTheTimeLeftAndTheZeroFormatWhenIdle) {
    auto& text = MakeElement("Left", canvas, {0, 0}, {200, 50}).AddComponent<platform::ui::Text>();
    auto& countdown = text.gameObject().AddComponent<TimerCountdown>();
    countdown.timerId = "MISSION_REROLL_COOLDOWN";
    Step();
    EXPECT_EQ(text.text, "0:00:00");

    countdown.useZeroTimeFormat = true;
    countdown.zeroTimeFormat = "Go!";
    StepSeconds(0.2);
    EXPECT_EQ(text.text, "Go!");

    Timers::ResetTimer(Timer::MISSION_REROLL_COOLDOWN);
    // Of the 900 s cooldown 355 s pass, which leaves 545 s, or 9 minutes and 5 seconds.
    clock.AdvanceSeconds(15 * 60 - 545);
    StepSeconds(0.2);
    EXPECT_EQ(text.text, "0:09:05");
}

TEST(TimerCountdownFormatTest, RemainingTicksFormatAsAClockTime) {
    // 2 h 9 min 5 s is 7745 s; the extra ticks are a fraction of a second that shows as .123 and
    // is dropped, not rounded, where the format has no fraction.
    const std::int64_t left = (2 * 3600 + 9 * 60 + 5) * SECOND + 1'234'567;
    // A single letter is unpadded and a doubled one has two digits. Without an hour field the
    // hours are dropped, so "m:ss" gives 9:05 and not 129:05. A backslash or single quotes mark
    // literal text.
    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {
        {"H:mm:ss", "2:09:05"}, {"HH:mm:ss", "02:09:05"}, {"m:ss", "9:05"},
        {"mm\\:ss", "09:05"},   {"ss.fff", "05.123"},     {"'Free in' H'h'", "Free in 2h"},
        {"Now!", "Now!"},       {"hh tt", "02 AM"},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerCountdown::Format(left, c.format), c.shown) << c.format;
    EXPECT_EQ(TimerCountdown::Format(0, "H:mm:ss"), "0:00:00");
}

}  // namespace
}  // namespace rotavo
