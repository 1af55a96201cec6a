/*
 * Splits outlines of known shape into convex pieces and checks the result by its properties
 * instead of by exact corners. Each accepted outline goes through the decomposition once; its
 * pieces are tested one by one and their areas summed against the outline's own. A second table
 * holds outlines with no usable interior, which have to give an empty list.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/PolygonDecomposition.h"

namespace rotavo::test {
namespace {

using platform::PolygonDecomposition;
using platform::Vector2;
using Outline = PolygonDecomposition::Outline;

// Halves a doubled area whose sign tells the winding: the unit square gives 1 when listed
// counter-clockwise and -1 when listed clockwise.
float Area(const Outline& outline) {
    return PolygonDecomposition::SignedArea2(outline) * 0.5f;
}

Outline Circle(int corners, float radius) {
    Outline circle;
    for (int i = 0; i < corners; ++i) {
        float a = 2.f * platform::PI * static_cast<float>(i) / static_cast<float>(corners);
        circle.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return circle;
}

TEST(PolygonDecompositionTest, PiecesAreConvexSmallCounterClockwiseAndCoverTheOutline) {
    struct Case {
        const char* name;
        Outline outline;
        size_t expectedPieces;  // 0: at least two
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"cup",
         {{-2, 0}, {2, 0}, {2, 3}, {1.5f, 3}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 3}, {-2, 3}},
         0},
        {"twelve-sided", Circle(12, 1.f), 0},
        {"square with doubled and collinear corners",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
         1},
    };
    for (const Case& c : cases) {
        // With at most 8 corners allowed per piece, the twelve-sided outline has to be cut
        // although it is already convex.
        auto pieces = PolygonDecomposition::ConvexPieces(c.outline, 8);
        if (c.expectedPieces > 0)
            EXPECT_EQ(pieces.size(), c.expectedPieces) << c.name;
        else
            EXPECT_GE(pieces.size(), 2u) << c.name;
        float covered = 0.f;
        for (const Outline& piece : pieces) {
            EXPECT_TRUE(PolygonDecomposition::IsConvex(piece)) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_GT(Area(piece), 0.f) << c.name;
            covered += Area(piece);
        }
        // The clockwise square has area -1 while its pieces count as positive, hence the absolute
        // value. A gap between pieces would make the sum too small, an overlap too large.
        EXPECT_NEAR(covered, std::fabs(Area(c.outline)), 1e-4f) << c.name;
    }
}

TEST(PolygonDecompositionTest, DegenerateAndSelfCrossingOutlinesGiveNoPieces) {
    Outline cases[] = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}},                   // a line
        {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}},    // welded into a point
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}},           // a bow tie
        {{0, 0}, {2, 0}, {2, 2}, {1, -1}, {0, 2}},  // a side crossing the bottom
    };
    for (const Outline& outline : cases)
        EXPECT_TRUE(PolygonDecomposition::ConvexPieces(outline, 8).empty());
}

}  // namespace
}  // namespace rotavo::test
