/*
 * Exercises the on-screen stick and action button through direct event calls, scripted pointer
 * input and a whole running level. MakeStick builds a canvas with one wired stick, and At turns a
 * fraction of that stick's area into a screen point to press or drag to. A stored preference
 * decides whether the stick shows, so tests that need it set the preference before the stick or
 * the level is created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "helicopter/VirtualButton.h"
#include "helicopter/VirtualJoystick.h"
#include "helicopter/VirtualJoystickDialog.h"
#include "level/LevelConfig.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"
#include "progress/Constants.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo::test {
namespace {

using namespace platform;

// A 240-unit stick in the lower left, its pivot at its lower-left corner, with a knob.
class TouchControlsTest : public UiTest {
protected:
    VirtualJoystick& MakeStick() {
        ui::Canvas& canvas = MakeCanvas();
        ui::Image& background = MakeImage("Stick", canvas, {-400.f, -250.f}, {240.f, 240.f});
        background.rectTransform().pivot = {0.f, 0.f};
        ui::Image& knob = MakeImage("Knob", background, {0.f, 0.f}, {80.f, 80.f});
        auto& stick = background.gameObject().AddComponent<VirtualJoystick>();
        // Both images are assigned before the Step, so the stick has them on its first frame. Its
        // visibility is settled by then too: without the preference its object is inactive once
        // MakeStick returns.
        stick.background = &background;
        stick.knob = &knob;
        Step();
        return stick;
    }
    // Screen point of a fraction of the stick's area (0..1 each way from its lower-left corner).
    static Vector2 At(const VirtualJoystick& stick, Vector2 fraction) {
        // Working from the screen bounds keeps the result independent of how the canvas is scaled.
        // Fractions beyond 1 are allowed: {4, 4} lies three widths to the right of the upper right
        // corner and three heights above it.
        ui::Rect area = stick.background->rectTransform().ScreenBounds();
        return {area.x + fraction.x * area.width, area.y + fraction.y * area.height};
    }
};

TEST_F(TouchControlsTest, WithoutTheChoiceTheStickAndTheButtonStayHidden) {
    EXPECT_FALSE(VirtualJoystick::IsEnabled());
    VirtualJoystick& stick = MakeStick();
    EXPECT_FALSE(stick.gameObject().ActiveSelf());
    auto& button = GameObject::Create("Action").AddComponent<VirtualButton>();
    Step();
    EXPECT_FALSE(button.gameObject().ActiveSelf());
}

TEST_F(TouchControlsTest, TheStickMapsItsAreaOntoADirectionOfAtMostOne) {
    Preferences::SetFloat(VirtualJoystick::ENABLED_KEY, 1.f);
    VirtualJoystick& stick = MakeStick();
    ASSERT_TRUE(stick.gameObject().ActiveSelf());
    struct Case {
        Vector2 fraction;
        Vector2 direction;
    };
    const float diagonal = 1.f / std::sqrt(2.f);
    // The direction is the offset from the centre in half sizes, cut to a length of one. {0.5,
    // 0.25} is half way down, so (0, -0.5); {4, 4} would be (7, 7) and shrinks to about (0.707,
    // 0.707).
    for (Case c : {Case{{0.5f, 0.5f}, {0.f, 0.f}}, Case{{1.f, 0.5f}, {1.f, 0.f}},
                   Case{{0.5f, 0.25f}, {0.f, -0.5f}}, Case{{4.f, 4.f}, {diagonal, diagonal}}}) {
        ui::PointerEventData data;
        data.position = At(stick, c.fraction);
        stick.OnDrag(data);
        EXPECT_NEAR(stick.direction.x, c.direction.x, 1e-4f) << c.fraction.x << "," << c.fraction.y;
        EXPECT_NEAR(stick.direction.y, c.direction.y, 1e-4f) << c.fraction.x << "," << c.fraction.y;
        EXPECT_EQ(stick.direction.z, 0.f);
    }
    // The last case still holds the stick here, so the knob is 240 / 3 = 80 units out along the
    // diagonal, about 56.6 on each axis.
    Vector2 knob = stick.knob->rectTransform().anchoredPosition;
    EXPECT_NEAR(knob.x, diagonal * 80.f, 1e-3f) << "a third of the stick's size out";
    EXPECT_NEAR(knob.y, diagonal * 80.f, 1e-3f);

    stick.OnPointerUp({});
    EXPECT_EQ(stick.direction, (Vector3{}));
    EXPECT_EQ(stick.knob->rectTransform().anchoredPosition, (Vector2{}));
}

TEST_F(TouchControlsTest, ThePointerDrivesTheStickThroughTheEventSystem) {
    Preferences::SetFloat(VirtualJoystick::ENABLED_KEY, 1.f);
    MakeEventSystem();
    VirtualJoystick& stick = MakeStick();
    // The pointer is placed before the button goes down, so that the press lands on the stick.
    ScriptedInput::SetPointerPosition(At(stick, {1.f, 0.5f}));
    ScriptedInput::PressMouseButton(0);
    Step();
    EXPECT_NEAR(stick.direction.x, 1.f, 1e-4f) << "the press alone steers";
    ScriptedInput::SetPointerPosition(At(stick, {0.5f, 1.f}));
    Step();
    EXPECT_NEAR(stick.direction.y, 1.f, 1e-4f) << "and so does the drag";
    ScriptedInput::ReleaseMouseButton(0);
    Step();
    EXPECT_EQ(stick.direction, (Vector3{}));
}

TEST_F(TouchControlsTest, TheChoiceIsKeptAtOnceAndTheDialogGoes) {
    // True comes first because the stick is off while nothing is stored; the false that follows
    // then has to replace a stored true.
    for (bool joystick : {true, false}) {
        auto& dialog = GameObject::Create("Dialog").AddComponent<VirtualJoystickDialog>();
        joystick ? dialog.OnClickVirtualJoystick() : dialog.OnClickClassic();
        EXPECT_EQ(VirtualJoystick::IsEnabled(), joystick);
        EXPECT_FALSE(dialog.gameObject().ActiveSelf());
        // Asking again after the reload tells a stored choice from one that was only held in
        // memory.
        Preferences::Reload();
        EXPECT_EQ(VirtualJoystick::IsEnabled(), joystick) << "written to the disk";
        GlobalPlayerState::Reload();
        EXPECT_TRUE(GlobalPlayerState::Instance().isVirtualJoystickDialogShown);
    }
}

// The shipped oil rig, running, for a player who chose the stick.
TEST_F(TouchControlsTest, TheLevelsStickSteersAndTheKeysStillDoWhileItIsCentred) {
    Preferences::SetFloat(VirtualJoystick::ENABLED_KEY, 1.f);
    ASSERT_TRUE(SceneManager::LoadNow("testscene"));
    // The level needs some time before it runs. The loop gives up after 1800 frames, and the
    // assertion below then reports it.
    for (int frame = 0; frame < 30 * 60 && !LevelConfig::IsRunning(); ++frame) Step();
    ASSERT_TRUE(LevelConfig::IsRunning());
    auto* stick = SceneManager::FindObjectOfType<VirtualJoystick>();
    ASSERT_NE(stick, nullptr) << "the HUD shows the stick";
    // The button is expected to be hidden, so the search has to include inactive objects to find
    // it.
    auto* button = SceneManager::FindObjectOfType<VirtualButton>(Inactive::Include);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().ActiveSelf()) << "the starter model has no action";
    GameObject* helicopter = SceneManager::FindWithTag(Constants::TAG_PLAYER);
    ASSERT_NE(helicopter, nullptr);
    auto& controls = *helicopter->GetComponentInChildren<SimpleRotavoControls>();

    // The middle of the right edge means full right and no vertical part, so the controls should
    // read (1, 0).
    ScriptedInput::SetPointerPosition(At(*stick, {1.f, 0.5f}));
    ScriptedInput::PressMouseButton(0);
    Step();
    EXPECT_NEAR(controls.moveDirection.x, 1.f, 1e-3f);
    EXPECT_NEAR(controls.moveDirection.y, 0.f, 1e-3f);
    ScriptedInput::ReleaseMouseButton(0);
    Step();
    EXPECT_EQ(controls.moveDirection, (Vector2{})) << "centred, it hovers";
    EXPECT_EQ(helicopter->GetComponent<PlayerLogic>()->state, PlayerLogic::PlayerState::MOVING);

    // No pointer is down any more, so the stick's direction is zero and the keys decide.
    ScriptedInput::PressKey(KeyCode::UP_ARROW);
    Step();
    EXPECT_NEAR(controls.moveDirection.y, 1.f, 1e-3f) << "the keys steer while the stick rests";
}

}  // namespace
}  // namespace rotavo::test
