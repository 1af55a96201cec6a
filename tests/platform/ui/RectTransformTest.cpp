/*
 * Checks how canvas units become screen pixels: first for anchored elements, then for the scale of
 * the canvas itself, then for elements whose transform is moved, scaled or turned. Widgets are
 * built in code, and a frame runs through Step between a change and the reading of ScreenBounds.
 * Screen positions count from the bottom-left corner. The expected numbers rest on a reference
 * size of 1280 x 720, where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace rotavo::test {
namespace {

using namespace platform;
using ui::Rect;

// Compares each edge and size to a hundredth of a pixel, which leaves room for float rounding in
// the scaling.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct LayoutCase {
    const char* name;
    bool inPanel;  // else directly on the canvas
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect at720p, at1080p;  // screen pixels
};

class RectTransformTest : public UiTest {};

// The panel: 400 x 300 with its centre 100 right and 50 up of the screen's.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheSameLayoutAtEveryResolution) {
    // The first case traced: both anchors are the corner (1280, 720), the offset puts the pivot at
    // (1260, 700), and a pivot of {1, 1} places the 200 x 80 box below and left of it, at (1060,
    // 620). At 1080p all of it is 1.5 times as large. Where the anchors differ, sizeDelta is added
    // to the distance between them: 1280 - 40 gives the width 1240.
    const LayoutCase cases[] = {
        {"pinned to the top-right corner",
         false,
         {1, 1},
         {1, 1},
         {1, 1},
         {200, 80},
         {-20, -20},
         {1060, 620, 200, 80},
         {1590, 930, 300, 120}},
        {"stretched along the bottom",
         false,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {-40, 100},
         {0, 20},
         {20, 20, 1240, 100},
         {30, 30, 1860, 150}},
        {"in the panel's bottom-left corner",
         true,
         {0, 0},
         {0, 0},
         {0, 0},
         {50, 50},
         {10, 10},
         {550, 270, 50, 50},
         {825, 405, 75, 75}},
        {"filling the panel but a margin",
         true,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         {550, 270, 380, 280},
         {825, 405, 570, 420}},
    };
    ui::Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeElement("Panel", canvas, {100, 50}, {400, 300});
    for (const LayoutCase& c : cases) {
        GameObject& object =
            GameObject::Create(c.name, c.inPanel ? &panel.transform() : &canvas.transform());
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.sizeDelta = c.sizeDelta;
        rect.anchoredPosition = c.anchoredPosition;
        Step();
        ExpectRect(rect.ScreenBounds(), c.at720p, std::string(c.name) + " at 1280 x 720");
        SetScreen(1920, 1080);
        Step();
        ExpectRect(rect.ScreenBounds(), c.at1080p, std::string(c.name) + " at 1920 x 1080");
        // The next case starts with its 720p numbers, so the screen has to be back at that size
        // first.
        SetScreen(1280, 720);
        Step();
    }
}

// With the width at ratio 1 and the height at 1.422, match 0 follows the width, match 1 the
// height, and 0.5 gives their geometric mean, about 1.193. Expand takes the smaller ratio and
// Shrink the larger, both with match left at 0.
TEST_F(RectTransformTest, CanvasScalesByWidthHeightOrBetweenThem) {
    struct ScaleCase {
        ui::ScreenMatchMode mode;
        float match;
        float scale;
    };
    // 1280 x 1024 is 1 times the reference's width and 1.422 times its height.
    const ScaleCase cases[] = {
        {ui::ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.f},
        {ui::ScreenMatchMode::MatchWidthOrHeight, 1.f, 1024.f / 720.f},
        {ui::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1024.f / 720.f)},
        {ui::ScreenMatchMode::Expand, 0.f, 1.f},
        {ui::ScreenMatchMode::Shrink, 0.f, 1024.f / 720.f},
    };
    SetScreen(1280, 1024);
    ui::Canvas& canvas = MakeCanvas();
    for (const ScaleCase& c : cases) {
        canvas.screenMatchMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f)
            << static_cast<int>(c.mode) << " " << c.match;
        // The size in canvas units shrinks as the scale grows: 1024 pixels are 1024 units at scale
        // 1 but 720 at 1.422.
        EXPECT_NEAR(canvas.Size().y, 1024.f / c.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, MovingOrScalingTheTransformCarriesIntoTheLayout) {
    ui::Canvas& canvas = MakeCanvas();
    GameObject& panel = MakeElement("Panel", canvas, {0, 0}, {400, 300});
    GameObject& child =
        MakeElement("Child", *panel.GetComponent<ui::RectTransform>(), {100, 0}, {50, 50});
    auto& rect = *child.GetComponent<ui::RectTransform>();
    Step();

    // A tween moves the local position: the anchored position follows and the layout keeps it.
    child.transform().SetLocalPosition({130.f, 10.f, 0.f});
    Step();
    EXPECT_EQ(rect.anchoredPosition, (Vector2{130.f, 10.f}));
    // The centre is (640 + 130, 360 + 10) = (770, 370), and half of 50 off each side gives 745 and
    // 345.
    ExpectRect(rect.ScreenBounds(), {745, 345, 50, 50}, "moved");

    // Scale and rotation work about the pivot, down the hierarchy.
    panel.transform().SetLocalScale({2.f, 2.f, 1.f});
    Step();
    // The offset from the panel's centre doubles along with the size: (260, 20) puts the centre at
    // (900, 380).
    ExpectRect(rect.ScreenBounds(), {850, 330, 100, 100}, "in a panel scaled twice");
    panel.transform().SetLocalRotation(90.f);
    Step();
    // A quarter turn anticlockwise takes the offset (260, 20) to (-20, 260), so the centre is now
    // (620, 620).
    ExpectRect(rect.ScreenBounds(), {570, 570, 100, 100}, "in a panel turned a quarter");
    EXPECT_TRUE(rect.ContainsScreenPoint({620.f, 620.f}));
    // This was the child's centre before the turn, so the hit test has to use the new layout.
    EXPECT_FALSE(rect.ContainsScreenPoint({900.f, 380.f}));
}

}  // namespace
}  // namespace rotavo::test
