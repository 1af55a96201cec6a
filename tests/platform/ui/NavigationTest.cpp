/*
 * Checks how keyboard, stick and mouse move the selection between buttons, and when a selected
 * button is clicked. The fixture lays out a row of three buttons whose listeners count clicks.
 * Tests choose a starting selection, feed scripted input, let frames pass and read the selection
 * back from the event system.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace rotavo::test {
namespace {

using namespace platform;

// Three buttons in a row, 300 apart, each counting its clicks.
class NavigationTest : public UiTest {
protected:
    NavigationTest() {
        ui::Canvas& canvas = MakeCanvas();
        for (int i = 0; i < 3; ++i) {
            buttons[i] =
                &MakeButton("Button " + std::to_string(i), canvas, {-300.f + 300.f * i, 0.f});
            buttons[i]->AddListener([this, i] { ++clicks[i]; });
        }
        Step();
    }

    GameObject* Selected() const { return events.CurrentSelectedGameObject(); }
    GameObject* Object(int i) const { return &buttons[i]->gameObject(); }

    // Member initializers run before the constructor body, so the event system and the empty
    // arrays exist before the buttons are made.
    ui::EventSystem& events = MakeEventSystem();
    ui::Button* buttons[3] = {};
    int clicks[3] = {0, 0, 0};
};

TEST_F(NavigationTest, ArrowKeysMoveTheFocusAndSubmitClicksTheSelectedButton) {
    events.SetSelectedGameObject(Object(0));
    Tap(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(Selected(), Object(1));
    EXPECT_EQ(buttons[1]->CurrentState(), ui::SelectionState::Highlighted);
    EXPECT_EQ(buttons[0]->CurrentState(), ui::SelectionState::Normal);
    Tap(KeyCode::RETURN);
    // The sum shows that no other button was clicked along with the selected one.
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 1);
    EXPECT_EQ(clicks[1], 1);
    Tap(KeyCode::LEFT_ARROW);
    Tap(KeyCode::LEFT_ARROW);  // nothing further left: the focus stays
    EXPECT_EQ(Selected(), Object(0));
    Tap(KeyCode::UP_ARROW);  // nothing above
    EXPECT_EQ(Selected(), Object(0));
    // Button 0 is still the selection, yet submitting it must not run its listener.
    buttons[0]->interactable = false;
    Tap(KeyCode::RETURN);
    EXPECT_EQ(clicks[0], 0);
}

TEST_F(NavigationTest, NavigationSkipsWhatCannotBeSelectedAndFollowsExplicitLinks) {
    events.SetSelectedGameObject(Object(0));
    buttons[1]->interactable = false;
    Tap(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(Selected(), Object(2));
    // Button 1 can be selected again, so only the explicit mode keeps the next left press from
    // reaching it.
    buttons[1]->interactable = true;
    buttons[2]->navigation.mode = ui::NavigationMode::Explicit;
    buttons[2]->navigation.selectOnDown = buttons[0];
    Tap(KeyCode::LEFT_ARROW);  // no explicit link that way
    EXPECT_EQ(Selected(), Object(2));
    Tap(KeyCode::DOWN_ARROW);
    EXPECT_EQ(Selected(), Object(0));
    // Button 1 lies to the right, but vertical navigation ignores sideways presses.
    buttons[0]->navigation.mode = ui::NavigationMode::Vertical;
    Tap(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(Selected(), Object(0));
}

TEST_F(NavigationTest, AHeldDirectionRepeatsAfterADelay) {
    events.SetSelectedGameObject(Object(0));
    ScriptedInput::SetAxis("Horizontal", 1.f);  // a stick pushed right
    Step();
    EXPECT_EQ(Selected(), Object(1));
    // The first move came at once with the push. The repeat has not come after 0.3 s more, but has
    // after 0.6 s.
    StepSeconds(0.3);
    EXPECT_EQ(Selected(), Object(1));
    StepSeconds(0.3);
    EXPECT_EQ(Selected(), Object(2));
    ScriptedInput::ClearAxis("Horizontal");
    // A frame with the axis at rest ends the hold, so the push to the left counts as a new one and
    // does not wait for the delay.
    Step();
    ScriptedInput::SetAxis("Horizontal", -1.f);
    Step();
    EXPECT_EQ(Selected(), Object(1));  // a new push moves at once
}

TEST_F(NavigationTest, ADirectionHeldBeforeAMenuTookTheFocusWaitsToBeLetGo) {
    ScriptedInput::SetAxis("Horizontal", 1.f);  // steering right when the menu comes up
    StepSeconds(1.0);
    events.SetSelectedGameObject(Object(0));
    // A full second is well past the repeat delay, so the focus stays because the hold is older
    // than the selection, not because time is short.
    StepSeconds(1.0);
    EXPECT_EQ(Selected(), Object(0));
    ScriptedInput::ClearAxis("Horizontal");
    Step();
    ScriptedInput::SetAxis("Horizontal", 1.f);
    Step();
    EXPECT_EQ(Selected(), Object(1));
    StepSeconds(0.6);
    EXPECT_EQ(Selected(), Object(2)) << "a hold begun in the menu repeats as ever";
}

TEST_F(NavigationTest, TheMouseTakesTheFocusOnlyByClicking) {
    events.SetSelectedGameObject(Object(2));
    ScriptedInput::SetPointerPosition(CentreOf(*buttons[0]));
    // Hovering highlights button 0 without selecting it, so two buttons can stand out at the same
    // time.
    Step(2);
    EXPECT_EQ(Selected(), Object(2));
    EXPECT_EQ(buttons[0]->CurrentState(), ui::SelectionState::Highlighted);  // hovered
    ClickAt(CentreOf(*buttons[0]));
    EXPECT_EQ(Selected(), Object(0));
    EXPECT_EQ(clicks[0], 1);
    // Clicking empty space clears the selection, after which an arrow key has no starting point.
    ClickAt({640, 650});  // on nothing
    EXPECT_EQ(Selected(), nullptr);
    Tap(KeyCode::RIGHT_ARROW);  // nothing selected, nothing to move
    EXPECT_EQ(Selected(), nullptr);
}

}  // namespace
}  // namespace rotavo::test
