/*
 * Checks which widget receives pointer events, in what order, and how buttons react to them. A
 * Recorder placed on an image's object writes down each event as text, and tests compare that list
 * after moving the pointer, pressing or releasing. Scripted input takes effect when a frame is
 * stepped, so each change is followed by a Step before the results are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/EventHandlers.h"

namespace rotavo::test {
namespace {

using namespace platform;
using Events = std::vector<std::string>;

// Notes every pointer event it receives.
class Recorder : public Component,
                 public ui::PointerEnterHandler,
                 public ui::PointerExitHandler,
                 public ui::PointerDownHandler,
                 public ui::PointerUpHandler,
                 public ui::PointerClickHandler,
                 public ui::DragHandler {
public:
    Events events;

    void OnPointerEnter(const ui::PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(const ui::PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(const ui::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const ui::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const ui::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const ui::PointerEventData&) override { events.push_back("begin drag"); }
    void OnDrag(const ui::PointerEventData& data) override {
        // Only the sideways movement since the last move is noted, cut to a whole number.
        events.push_back("drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(const ui::PointerEventData&) override { events.push_back("end drag"); }

    // Hands over the events and leaves the list empty, so each check sees only what came since the
    // previous Take.
    Events Take() { return std::exchange(events, {}); }
};

class PointerEventsTest : public UiTest {
protected:
    PointerEventsTest() { MakeEventSystem(); }

    // The image gives the widget its area for hits, and the Recorder on the same object receives
    // the events.
    Recorder& MakeTarget(const std::string& name, Component& parent, Vector2 position,
                         Vector2 size) {
        return MakeImage(name, parent, position, size).gameObject().AddComponent<Recorder>();
    }
    void PointAt(Vector2 position) {
        ScriptedInput::SetPointerPosition(position);
        Step();
    }
};

// Back spans x 440..840 and y 310..410; Front, drawn after it, x 690..790.
TEST_F(PointerEventsTest, EventsGoToTheTopmostWidgetUnderThePointer) {
    ui::Canvas& canvas = MakeCanvas();
    Recorder& back = MakeTarget("Back", canvas, {0, 0}, {400, 100});
    Recorder& front = MakeTarget("Front", canvas, {100, 0}, {100, 100});
    PointAt({500, 360});
    EXPECT_EQ(back.Take(), (Events{"enter"}));
    PointAt({740, 360});
    EXPECT_EQ(back.Take(), (Events{"exit"}));
    EXPECT_EQ(front.Take(), (Events{"enter"}));

    // Pressed, dragged 20 pixels in two moves and let go: the drag starts past 10 pixels.
    ScriptedInput::PressMouseButton(0);
    Step();
    // This is 8 pixels from the press at 740, too little to start a drag, so nothing is recorded.
    PointAt({748, 360});
    // Now 20 pixels from the press, the drag begins. Its first delta is 12, measured from the
    // previous position 748 and not from the press. Letting go on the same widget still clicks,
    // and the click comes before the end of the drag.
    PointAt({760, 360});
    ScriptedInput::ReleaseMouseButton(0);
    Step();
    EXPECT_EQ(front.Take(), (Events{"down", "begin drag", "drag 12", "up", "click", "end drag"}));
    EXPECT_TRUE(back.Take().empty());

    // A graphic that takes no hits, or an inactive one, lets the pointer through.
    front.GetComponent<ui::Image>()->raycastTarget = false;
    // The pointer has not moved, yet the widget under it changes: x 760 lies on both images, and
    // the target is looked up again in this frame.
    Step();
    EXPECT_EQ(front.Take(), (Events{"exit"}));
    EXPECT_EQ(back.Take(), (Events{"enter"}));
    front.GetComponent<ui::Image>()->raycastTarget = true;
    Step();
    front.gameObject().SetActive(false);
    // Discards the enter and exit caused by turning hits back on, so the lists below hold only
    // what happens once Front is inactive.
    front.Take();
    back.Take();
    ClickAt({760, 360});
    EXPECT_TRUE(front.Take().empty());
    EXPECT_EQ(back.Take(), (Events{"enter", "down", "up", "click"}));
}

TEST_F(PointerEventsTest, AHigherSortingOrderIsOnTopWhateverTheOrderOfCreation) {
    // The canvas with the higher order is created first, so going by creation order alone would
    // put the wrong one on top.
    ui::Canvas& upper = MakeCanvas("Upper", 1);
    ui::Canvas& lower = MakeCanvas("Lower", 0);
    Recorder& top = MakeTarget("Top", upper, {0, 0}, {100, 100});
    Recorder& bottom = MakeTarget("Bottom", lower, {0, 0}, {100, 100});
    ClickAt({640, 360});
    EXPECT_EQ(top.Take(), (Events{"enter", "down", "up", "click"}));
    EXPECT_TRUE(bottom.Take().empty());
    // Changing the order of an existing canvas counts from the next click on.
    lower.sortingOrder = 2;
    ClickAt({640, 360});
    EXPECT_EQ(bottom.Take(), (Events{"enter", "down", "up", "click"}));
}

TEST_F(PointerEventsTest, AClickNeedsThePressAndTheReleaseOnTheSameWidget) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // pressed at the first point, let go at the last
        int clicks;
    };
    // The point named edge is 95 to the right of the button's centre and still on it, so a release
    // need not be where the press was.
    const Vector2 on{640, 360}, off{1000, 600}, edge{735, 360};
    const Case cases[] = {
        {"pressed and let go on it", {on, on}, 1},
        {"let go elsewhere", {on, off}, 0},
        {"pressed elsewhere", {off, on}, 0},
        {"dragged out and back", {on, off, edge}, 1},
    };
    ui::Canvas& canvas = MakeCanvas();
    ui::Button& button = MakeButton("Play", canvas, {0, 0});
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    for (const Case& c : cases) {
        // One listener serves all the cases, so the count starts afresh for each.
        clicks = 0;
        // Position and press are set before the same frame, so the pointer arrives and presses at
        // once, without hovering first.
        ScriptedInput::SetPointerPosition(c.path.front());
        ScriptedInput::PressMouseButton(0);
        Step();
        for (size_t i = 1; i < c.path.size(); ++i) PointAt(c.path[i]);
        ScriptedInput::ReleaseMouseButton(0);
        Step();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(PointerEventsTest, AButtonShowsItsStateAsATintOfItsGraphic) {
    ui::Canvas& canvas = MakeCanvas();
    ui::Button& button = MakeButton("Play", canvas, {0, 0});
    // Without a fade the tint reaches its final colour at once; otherwise the comparisons could
    // meet a blend of two colours.
    button.colors.fadeDuration = 0.f;
    ui::Image& image = *button.GetComponent<ui::Image>();
    // Steps a frame before comparing, which is what delivers the presses and property changes made
    // just before the call.
    auto expect = [&](ui::SelectionState state, Color tint, const char* when) {
        Step();
        EXPECT_EQ(button.CurrentState(), state) << when;
        EXPECT_EQ(image.Tint(), tint) << when;
    };
    PointAt({100, 100});
    expect(ui::SelectionState::Normal, button.colors.normalColor, "away");
    PointAt({640, 360});
    expect(ui::SelectionState::Highlighted, button.colors.highlightedColor, "hovered");
    ScriptedInput::PressMouseButton(0);
    expect(ui::SelectionState::Pressed, button.colors.pressedColor, "held down");
    PointAt({100, 100});
    // Pressing selected it: it stays highlighted.
    expect(ui::SelectionState::Highlighted, button.colors.highlightedColor, "held, pointer away");
    ScriptedInput::ReleaseMouseButton(0);
    // The button is still selected, but being disabled outranks the highlight that selection
    // gives.
    button.interactable = false;
    expect(ui::SelectionState::Disabled, button.colors.disabledColor, "not interactable");
}

}  // namespace
}  // namespace rotavo::test
