#include <cmath>

#include <gtest/gtest.h>

#include "hazards/scenery/ScrollTexture.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiFixture.h"

namespace rotavo::test {
namespace {

using namespace platform;

class ScrollTextureTest : public UiTest {};

TEST_F(ScrollTextureTest, ThePictureDriftsAnEighthOfItselfASecondAtItsFirstSize) {
    struct Case {
        const char* name;
        float x;             // the offset before the frame
        float width;         // the image's width on its first frame
        float widthNow;      // and on the frame measured
        float widthsPerSec;  // the drift expected, in shares of the picture
    };
    const Case cases[] = {
        {"first size", 0.2f, 400.f, 400.f, 0.125f},
        {"half as wide", 0.2f, 400.f, 200.f, 0.25f},
        {"twice as wide", 0.2f, 400.f, 800.f, 0.0625f},
        {"wraps past the edge", 0.999f, 400.f, 400.f, 0.125f},
        {"no width", 0.2f, 400.f, 0.f, 0.f},
    };
    auto& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Image& image = MakeImage(c.name, canvas, {0.f, 0.f}, {c.width, 100.f});
        auto& scroll = image.gameObject().AddComponent<ScrollTexture>();
        scroll.y = 0.4f;
        Step();  // its first frame: the width is taken
        scroll.x = c.x;
        image.textureOffset = {c.x, 0.4f};
        image.GetComponent<ui::RectTransform>()->SetSize({c.widthNow, 100.f});
        Step();
        float expected = c.x + Time::DeltaTime() * c.widthsPerSec;
        expected -= std::floor(expected);
        EXPECT_NEAR(scroll.x, expected, 1e-5f);
        EXPECT_GE(scroll.x, 0.f);
        EXPECT_LT(scroll.x, 1.f);
        EXPECT_NEAR(image.textureOffset.x, expected, 1e-5f);
        EXPECT_EQ(image.textureOffset.y, 0.4f);
        image.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace rotavo::test
