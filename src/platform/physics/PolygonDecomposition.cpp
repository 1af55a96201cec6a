/*
 * Turns an outline into convex pieces in stages: clean the corners, refuse crossing sides, make
 * the winding counter-clockwise, cut into triangles and join these again while they stay convex.
 * Pieces hold indices into the cleaned outline until the very end, so shared edges are matched by
 * exact integer comparison rather than by coordinates. The stages depend on their order, since the
 * convexity and triangle tests assume counter-clockwise corners.
 */
#include "platform/physics/PolygonDecomposition.h"

#include <algorithm>

namespace rotavo::platform {

namespace {

constexpr float COLLINEAR_EPSILON = 1e-7f;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a counter-clockwise triangle. Points on its border count as inside, so a corner that
// merely touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

using Piece = std::vector<int>;  // corner indices into the outline, counter-clockwise

// Ear clipping of a counter-clockwise simple polygon; empty when no ear is left (self-crossing).
std::vector<Piece> Triangulate(const PolygonDecomposition::Outline& polygon) {
    // Corners not yet clipped. Each ear takes away one, so n corners give n - 2 triangles: a
    // pentagon loses two ears and its last three corners form the third.
    std::vector<int> left(polygon.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    std::vector<Piece> triangles;
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < left.size() && !clipped; ++i) {
            int ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                ic = left[(i + 1) % left.size()];
            Vector2 a = polygon[static_cast<size_t>(ia)], b = polygon[static_cast<size_t>(ib)],
                    c = polygon[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= COLLINEAR_EPSILON) continue;  // reflex corner
            bool empty = std::none_of(left.begin(), left.end(), [&](int k) {
                return k != ia && k != ib && k != ic &&
                       InTriangle(polygon[static_cast<size_t>(k)], a, b, c);
            });
            if (!empty) continue;
            triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A full round without an ear would repeat forever; the triangles found so far are
        // dropped, and ConvexPieces ends up returning nothing.
        if (!clipped) return {};
    }
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

// Joins two pieces along a shared edge (a -> b in one, b -> a in the other), or returns empty.
Piece Merge(const Piece& p, const Piece& q) {
    // With p = {0, 1, 2} and q = {0, 2, 3} the shared edge is 2 -> 0 in p and 0 -> 2 in q. The
    // result takes 0, 1, 2 from p and then 3 from q, which keeps the winding.
    for (size_t i = 0; i < p.size(); ++i) {
        int a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            if (q[j] != b || q[(j + 1) % q.size()] != a) continue;
            Piece merged;
            // p from b around to a, then q's corners strictly between a and b.
            for (size_t k = 0; k < p.size(); ++k) merged.push_back(p[(i + 1 + k) % p.size()]);
            for (size_t k = 2; k < q.size(); ++k) merged.push_back(q[(j + k) % q.size()]);
            return merged;
        }
    }
    return {};
}

PolygonDecomposition::Outline Corners(const Piece& piece,
                                      const PolygonDecomposition::Outline& polygon) {
    PolygonDecomposition::Outline corners;
    for (int index : piece) corners.push_back(polygon[static_cast<size_t>(index)]);
    return corners;
}

}  // namespace

// The shoelace sum, closing from the last corner to the first. A counter-clockwise unit square
// gives 2, a clockwise one -2.
float PolygonDecomposition::SignedArea2(const Outline& polygon) {
    float area = 0.f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Tests only that no corner turns right, so clockwise outlines fail and nearly straight corners
// pass. A five-pointed star drawn in one stroke turns left everywhere and would pass too, which is
// why ConvexPieces looks for crossings first.
bool PolygonDecomposition::IsConvex(const Outline& polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < -COLLINEAR_EPSILON)
            return false;
    return true;
}

bool PolygonDecomposition::CrossesItself(const Outline& polygon) {
    size_t n = polygon.size();
    // Two sides meet when each has its ends on different sides of the other's line; a value of
    // exactly zero counts with the negative side.
    auto meet = [](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
        return ((d1 > 0.f) != (d2 > 0.f)) && ((d3 > 0.f) != (d4 > 0.f));
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing side
            if (meet(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return true;
        }
    return false;
}

PolygonDecomposition::Outline PolygonDecomposition::Simplified(const Outline& polygon) {
    Outline welded;
    // Distances run from the last kept point, not the previous input. In a row of points 0.001
    // apart, the next one kept is the third after it, at 0.003.
    for (Vector2 p : polygon)
        if (welded.empty() || Vector2::Distance(welded.back(), p) >= WELD_DISTANCE)
            welded.push_back(p);
    // The last and first corners are neighbours too; the end is trimmed so that the first point
    // stays.
    while (welded.size() > 1 && Vector2::Distance(welded.front(), welded.back()) < WELD_DISTANCE)
        welded.pop_back();
    // Removing one collinear corner can make its neighbour collinear: repeat until stable.
    bool changed = true;
    while (changed && welded.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < welded.size() && welded.size() >= 3; ++i) {
            size_t n = welded.size();
            Vector2 a = welded[(i + n - 1) % n], b = welded[i], c = welded[(i + 1) % n];
            // Dividing by both side lengths leaves the sine of the turn, so the test does not
            // depend on the outline's size. The lower bound avoids dividing by zero.
            float scale = std::max((b - a).Length() * (c - b).Length(), 1e-12f);
            if (std::fabs(Cross(a, b, c)) / scale < 1e-5f) {
                welded.erase(welded.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return welded;
}

std::vector<PolygonDecomposition::Outline> PolygonDecomposition::ConvexPieces(Outline polygon,
                                                                              int maxCorners) {
    polygon = Simplified(polygon);
    if (polygon.size() < 3 || CrossesItself(polygon)) return {};
    if (SignedArea2(polygon) < 0.f) std::reverse(polygon.begin(), polygon.end());
    if (IsConvex(polygon) && static_cast<int>(polygon.size()) <= maxCorners) return {polygon};

    std::vector<Piece> pieces = Triangulate(polygon);
    // Greedy merging across diagonals while the union stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two corners of the shared edge are in both pieces: two triangles join into 3
                // + 3 - 2 = 4 corners.
                if (static_cast<int>(pieces[i].size() + pieces[j].size()) - 2 > maxCorners)
                    continue;
                Piece joined = Merge(pieces[i], pieces[j]);
                if (joined.empty() || !IsConvex(Corners(joined, polygon))) continue;
                // Since j is greater than i, erasing j leaves i in place. The search then starts
                // over, because the grown piece may now fit others already passed by.
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
    std::vector<Outline> result;
    for (const Piece& piece : pieces) result.push_back(Corners(piece, polygon));
    return result;
}

}  // namespace rotavo::platform
