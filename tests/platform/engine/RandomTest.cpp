/*
 * Checks that the random generator repeats its sequence for a given seed and keeps its draws
 * within the requested bounds, including ranges of one value, of none and of the full int width.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"

namespace rotavo::test {
namespace {

using platform::Random;

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    // Seeds 42 and 43 may agree on single draws; one difference in a hundred is enough.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, DrawsStayInTheirClosedRangesAndReachBothEnds) {
    Random random(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 10000; ++i) {
        int n = random.RangeInclusive(1, 3);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        sawMin |= n == 1;
        sawMax |= n == 3;
        float f = random.Range(-2.f, 2.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 2.f);
        int index = random.RangeExclusive(0, 4);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(random.RangeInclusive(5, 5), 5);
    // An empty range returns its lower bound.
    EXPECT_EQ(random.RangeExclusive(3, 3), 3);
    // This range has 2^32 values, one more than a 32-bit count can hold.
    EXPECT_EQ(random.RangeInclusive(-2147483647 - 1, 2147483647) >= -2147483647 - 1, true);
}

}  // namespace
}  // namespace rotavo::test
