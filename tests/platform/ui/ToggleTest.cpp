/*
 * Checks that a toggle keeps its value, its check mark and its listeners in step. The fixture puts
 * a Toggle on a box image in the middle of the screen, with a smaller image as its graphic, and
 * records each value the listener receives in changes. The tests then flip it by pointer, by key
 * and from code.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Toggle.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ToggleTest : public UiTest {
protected:
    ToggleTest() {
        ui::Canvas& canvas = MakeCanvas();
        ui::Image& box = MakeImage("Box", canvas, {0, 0}, {40, 40});
        check = &MakeImage("Check", box, {0, 0}, {20, 20});
        toggle = &box.gameObject().AddComponent<ui::Toggle>();
        toggle->graphic = check;
        toggle->AddListener([this](bool on) { changes.push_back(on); });
        Step();
    }

    ui::EventSystem& events = MakeEventSystem();
    ui::Image* check = nullptr;
    ui::Toggle* toggle = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, AClickFlipsItAndTellsTheNewValue) {
    ClickAt({640, 360});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(check->Tint().a, 1.f);
    Tap(KeyCode::RETURN);  // the click selected it
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(check->Tint().a, 0.f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Once it is not interactable a click changes neither the value nor the record, which stays at
    // two entries.
    toggle->interactable = false;
    ClickAt({640, 360});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

// The check mark follows even a silent change. The record holds a single false at the end, because
// the silent call and the call with an equal value add nothing.
TEST_F(ToggleTest, SettingWithoutNotifyingCallsNothing) {
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(check->Tint().a, 1.f);
    toggle->SetIsOn(true);  // no change, no call
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace rotavo::test
