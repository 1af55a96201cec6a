/*
 * Checks how OffsetPieces cuts a rectangle into pieces so that a picture shifted by an offset
 * wraps around. For each case the test counts the pieces, samples points to see which piece holds
 * them and which picture point they show, and finally compares total areas. Picture coordinates
 * run from the top down while the rectangle's y runs upward, so the sampling flips y.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/ImageOffset.h"

namespace rotavo::test {
namespace {

using namespace platform;
using namespace platform::ui;

// Gives the fractional part in 0 to 1, also for negative input: -0.2 becomes 0.8.
float Wrap(float v) {
    return v - std::floor(v);
}

TEST(ImageOffsetTest, ThePiecesCoverTheAreaOnceAndShowTheShiftedPicture) {
    struct Case {
        const char* name;
        Vector2 uvMax;  // from the top-left corner; less than 1 for a bar partly filled
        Vector2 offset;
        size_t pieces;
    };
    // A cut is needed only where the shown range crosses a whole number. The half-filled bar
    // shifted by 0.3 shows 0.3 to 0.8 and stays whole; shifted by 0.7 it shows 0.7 to 1.2 and
    // splits in two. Crossings on both axes give 2 times 2 pieces.
    const Case cases[] = {
        {"no offset", {1.f, 1.f}, {0.f, 0.f}, 1},
        {"whole turns", {1.f, 1.f}, {2.f, -1.f}, 1},
        {"sideways", {1.f, 1.f}, {0.3f, 0.f}, 2},
        {"down", {1.f, 1.f}, {0.f, 0.6f}, 2},
        {"both ways", {1.f, 1.f}, {0.25f, 0.7f}, 4},
        {"backwards", {1.f, 1.f}, {-0.2f, -0.4f}, 4},
        {"filled part", {0.5f, 1.f}, {0.3f, 0.f}, 1},
        {"filled part wrapping", {0.5f, 1.f}, {0.7f, 0.f}, 2},
    };
    const Rect area{-200.f, 50.f, 400.f, 100.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ImagePiece> pieces = OffsetPieces(area, {0.f, 0.f}, c.uvMax, c.offset);
        EXPECT_EQ(pieces.size(), c.pieces);
        // Sample the area on a grid of cell centres: each point lies in exactly one piece,
        // and that piece shows the picture's point shifted by the offset.
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                // Cell centres keep clear of the seams, which in these cases fall on cell borders:
                // an offset of 0.3 has its seam at tx 0.7, between the samples 0.675 and 0.725.
                float tx = (i + 0.5f) / 20.f, ty = (j + 0.5f) / 10.f;  // ty from the top
                Vector2 p{area.x + tx * area.width, area.y + area.height - ty * area.height};
                int inside = 0;
                for (const ImagePiece& piece : pieces) {
                    // A piece may have a negative width or height, so its lower edges and positive
                    // extents are worked out first.
                    float left = std::min(piece.area.x, piece.area.x + piece.area.width);
                    float bottom = std::min(piece.area.y, piece.area.y + piece.area.height);
                    float width = std::fabs(piece.area.width);
                    float height = std::fabs(piece.area.height);
                    // The upper edges are excluded, so a point on a border shared by two pieces
                    // would count for one of them only.
                    if (p.x < left || p.x >= left + width || p.y < bottom || p.y >= bottom + height)
                        continue;
                    ++inside;
                    float u =
                        piece.uvMin.x + (p.x - left) / width * (piece.uvMax.x - piece.uvMin.x);
                    float v = piece.uvMin.y +
                              (bottom + height - p.y) / height * (piece.uvMax.y - piece.uvMin.y);
                    EXPECT_NEAR(u, Wrap(tx * c.uvMax.x + c.offset.x), 1e-4f) << i << "," << j;
                    EXPECT_NEAR(v, Wrap(ty * c.uvMax.y + c.offset.y), 1e-4f) << i << "," << j;
                }
                EXPECT_EQ(inside, 1) << i << "," << j;
            }
        // The sum catches thin overlaps or strips outside the area that fall between the sample
        // points.
        float covered = 0.f;
        for (const ImagePiece& piece : pieces) {
            covered += std::fabs(piece.area.width * piece.area.height);
            // No piece samples across the picture's edge (atlas cells stay clean).
            for (float uv : {piece.uvMin.x, piece.uvMax.x, piece.uvMin.y, piece.uvMax.y}) {
                EXPECT_GE(uv, 0.f);
                EXPECT_LE(uv, 1.f);
            }
        }
        EXPECT_NEAR(covered, area.width * area.height, 1e-2f);
    }
}

}  // namespace
}  // namespace rotavo::test
