/*
 * Draws a red screen wipe over a blue camera and measures how much of the frame has turned red.
 * One wipe is taken through three progress values and then disabled, with a new frame rendered and
 * its pixels counted each time.
 */
#include "platform/render/ScreenWipe.h"

#include <gtest/gtest.h>

#include "platform/render/RenderFixture.h"

namespace rotavo::test {
namespace {

using platform::Image;
using platform::ScreenWipe;

class ScreenWipeTest : public RenderFixture {
protected:
    ScreenWipe& MakeWipe(float progress) {
        auto& wipe = platform::GameObject::Create("Wipe").AddComponent<ScreenWipe>();
        wipe.material.color = RED;
        wipe.material.SetFloat(ScreenWipe::SIZE, 0.3f);
        wipe.material.SetFloat(ScreenWipe::WIND_VERTICAL_SEGMENTS, 100.f);
        wipe.material.SetFloat(ScreenWipe::PROGRESS, progress);
        return wipe;
    }

    // The share of pixels in the wipe's colour.
    static double Covered(const Image& frame) {
        int red = 0;
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x) red += Near(frame.PixelAt(x, y), RED) ? 1 : 0;
        return static_cast<double>(red) / (frame.Width() * frame.Height());
    }
};

TEST_F(ScreenWipeTest, ProgressTakesThePictureFromUncoveredToFullyCovered) {
    MakeCamera(BLUE);
    ScreenWipe& wipe = MakeWipe(0.f);
    // The ends are exact, so a stray red pixel at progress 0 or a gap at progress 1 fails;
    // halfway, anything from 30 to 70 percent will do.
    struct Case {
        float progress;
        double low, high;
    } cases[] = {{0.f, 0.0, 0.0}, {0.5f, 0.3, 0.7}, {1.f, 1.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        wipe.material.SetFloat(ScreenWipe::PROGRESS, c.progress);
        double covered = Covered(Frame());
        EXPECT_GE(covered, c.low);
        EXPECT_LE(covered, c.high);
    }
    // Progress is still 1 from the last case, so without this the next frame would be fully red.
    wipe.SetEnabled(false);
    EXPECT_DOUBLE_EQ(Covered(Frame()), 0.0) << "a disabled wipe draws nothing";
}

}  // namespace
}  // namespace rotavo::test
