/*
 * Checks every listed easing curve at its start, middle and end, and that progress outside 0 to 1
 * is clamped. Each curve is one EaseCase, which the parameterized test runs as a separate test
 * named after the curve.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace rotavo::test {
namespace {

using platform::Ease;

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The midpoint gets a wider tolerance because some expected values are rounded decimals. An Out
// curve mirrors its In curve, so their midpoints add up to 1: InBack gives -0.0876975 and OutBack
// 1.0876975.
TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(platform::Evaluate(c.ease, 0.f), 0.f);
    EXPECT_NEAR(platform::Evaluate(c.ease, 0.5f), c.half, 1e-4f);
    EXPECT_FLOAT_EQ(platform::Evaluate(c.ease, 1.f), 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 0.29289f},
                      EaseCase{Ease::OutSine, 0.70711f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f},
                      EaseCase{Ease::InElastic, -0.015625f}, EaseCase{Ease::OutElastic, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) {
        // The enum value is the index into names, so both must keep the same order.
        return std::string(platform::EnumNames<Ease>::names[static_cast<int>(info.param.ease)]);
    });

TEST(EaseClampTest, ProgressOutsideTheRangeIsHeldAtTheEnds) {
    EXPECT_FLOAT_EQ(platform::Evaluate(Ease::OutBack, -0.5f), 0.f);
    EXPECT_FLOAT_EQ(platform::Evaluate(Ease::InElastic, 1.5f), 1.f);
}

}  // namespace
}  // namespace rotavo::test
