/*
 * Turns a collider's outline into Box2D shapes in the body's frame and puts them on fixtures.
 * Build maps the points and returns circles, polygons and edges as finished shapes, but a chain
 * only as its list of corners. For a new fixture, Prepare gives the Box2D shape to point at,
 * building the chain at that moment. An existing fixture can be changed in place by Reshape, but
 * only after Fits has agreed, because Reshape casts the fixture's shape without checking its type.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PolygonDecomposition.h"

namespace rotavo::platform {

namespace {

// Box2D refuses slivers; anything thinner than a few millimetres is left out.
constexpr float MIN_PIECE_AREA = 1e-5f;

std::vector<Vector2> Mapped(const std::vector<Vector2>& points, const Affine2D& toBody) {
    std::vector<Vector2> mapped;
    mapped.reserve(points.size());
    for (Vector2 p : points) mapped.push_back(toBody.Apply(p));
    return mapped;
}

// Consecutive points closer than Box2D's tolerance make it fail; weld them.
std::vector<b2Vec2> Welded(const std::vector<Vector2>& points, bool loop) {
    // Each point is compared with the last one kept, not with its neighbour in the input, so a
    // series of tiny steps is thinned out and not lost altogether. With a slop of 0.005, points at
    // 0, 0.003 and 0.006 leave 0 and 0.006.
    std::vector<b2Vec2> welded;
    for (Vector2 p : points) {
        b2Vec2 v = ToB2(p);
        if (welded.empty() || b2DistanceSquared(welded.back(), v) > b2_linearSlop * b2_linearSlop)
            welded.push_back(v);
    }
    // A loop closes by itself from last to first, so an outline that repeats its starting point at
    // the end would otherwise hold a side of no length.
    if (loop && welded.size() > 1 &&
        b2DistanceSquared(welded.front(), welded.back()) <= b2_linearSlop * b2_linearSlop)
        welded.pop_back();
    return welded;
}

void AddPolygon(const std::vector<Vector2>& outline, std::vector<ColliderShape>& shapes,
                std::string& problem) {
    // Box2D polygons are convex and limited in corners, so one outline may become several shapes.
    auto pieces = PolygonDecomposition::ConvexPieces(outline, b2_maxPolygonVertices);
    if (pieces.empty()) {
        problem = "the outline is degenerate or crosses itself";
        return;
    }
    for (const auto& piece : pieces) {
        // SignedArea2 is twice the area, hence the half. A piece of 0.004 by 0.002 has an area of
        // 8e-6 and is left out; a negative area falls below the limit as well.
        if (PolygonDecomposition::SignedArea2(piece) * 0.5f < MIN_PIECE_AREA) {
            problem = "a part is too thin to collide";
            // The remaining pieces are still added, so a problem text can come together with
            // usable shapes.
            continue;
        }
        std::vector<b2Vec2> corners;
        for (Vector2 p : piece) corners.push_back(ToB2(p));
        b2PolygonShape polygon;
        polygon.Set(corners.data(), static_cast<int32>(corners.size()));
        shapes.emplace_back(polygon);
    }
}

}  // namespace

// Clears problem first, so it speaks of this call only. An empty result means that nothing of the
// outline could be used.
std::vector<ColliderShape> ShapeFactory::Build(const ColliderGeometry& geometry,
                                               const Affine2D& toBody, std::string& problem) {
    std::vector<ColliderShape> shapes;
    problem.clear();
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Circle: {
            // A circle stays round: it takes the larger of the two scales.
            float sx = std::hypot(toBody.a, toBody.b), sy = std::hypot(toBody.c, toBody.d);
            // Scales of 2 and 3 turn a radius of 0.5 into 1.5.
            float radius = geometry.radius * std::max(sx, sy);
            if (radius <= b2_linearSlop) {
                problem = "the radius is too small to collide";
                break;
            }
            b2CircleShape circle;
            circle.m_p = ToB2(toBody.Apply(geometry.center));
            circle.m_radius = radius;
            shapes.emplace_back(circle);
            break;
        }
        case ColliderGeometry::Kind::Polygon:
            AddPolygon(Mapped(geometry.points, toBody), shapes, problem);
            break;
        case ColliderGeometry::Kind::Edges: {
            // Edges are welded as an open line; the last point isn't joined back to the first.
            std::vector<b2Vec2> points = Welded(Mapped(geometry.points, toBody), false);
            if (points.size() < 2) problem = "an edge needs two points apart";
            // Each pair of neighbours becomes its own shape, so four points give three edges.
            // Writing the test as i + 1 also keeps an empty list from wrapping the unsigned size
            // around.
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                b2EdgeShape edge;
                edge.SetTwoSided(points[i], points[i + 1]);
                shapes.emplace_back(edge);
            }
            break;
        }
        case ColliderGeometry::Kind::Chain: {
            std::vector<Vector2> mapped = Mapped(geometry.points, toBody);
            // Mirroring turns the solid side over; walking the other way turns it back.
            if (toBody.Determinant() < 0.f) std::reverse(mapped.begin(), mapped.end());
            ChainOutline chain{Welded(mapped, geometry.loop), geometry.loop};
            // Counted after welding, so points that fell together don't help to reach the minimum.
            if (chain.points.size() < (geometry.loop ? 3u : 2u)) {
                problem = geometry.loop ? "a closed chain needs three points apart"
                                        : "a chain needs two points apart";
                break;
            }
            shapes.emplace_back(std::move(chain));
            break;
        }
    }
    return shapes;
}

// A chain's children are its edges: four corners make four when closed and three when open. Other
// shapes count as one.
int ShapeFactory::ChildCount(const ColliderShape& shape) {
    if (const auto* chain = std::get_if<ChainOutline>(&shape)) return chain->ChildCount();
    return 1;
}

// The result refers either into shape or to chain, so both must outlive its use.
const b2Shape& ShapeFactory::Prepare(const ColliderShape& shape, b2ChainShape& chain) {
    if (const auto* outline = std::get_if<ChainOutline>(&shape)) {
        // Box2D expects an empty chain before creating a new one, and Reshape passes in one that
        // is still filled.
        chain.Clear();
        // The ghost ends of an open chain need two corners, which Build has checked. Corners (0,
        // 0) and (1, 0) get ghosts at (-1, 0) and (2, 0).
        const auto& p = outline->points;
        int32 count = static_cast<int32>(p.size());
        if (outline->loop) {
            chain.CreateLoop(p.data(), count);
        } else {
            // Ghost ends continue the line straight on, so bodies slide off its ends smoothly.
            chain.CreateChain(p.data(), count, p[0] + (p[0] - p[1]),
                              p.back() + (p.back() - p[p.size() - 2]));
        }
        return chain;
    }
    if (const auto* circle = std::get_if<b2CircleShape>(&shape)) return *circle;
    if (const auto* polygon = std::get_if<b2PolygonShape>(&shape)) return *polygon;
    return std::get<b2EdgeShape>(shape);
}

bool ShapeFactory::Fits(const b2Fixture& fixture, const ColliderShape& shape) {
    switch (fixture.GetType()) {
        case b2Shape::e_circle:
            return std::holds_alternative<b2CircleShape>(shape);
        case b2Shape::e_polygon:
            return std::holds_alternative<b2PolygonShape>(shape);
        case b2Shape::e_edge:
            return std::holds_alternative<b2EdgeShape>(shape);
        case b2Shape::e_chain:
            // A fixture sets up its broad-phase entries per child when it is created, so the
            // number has to stay the same. The corners may differ: a closed triangle and an open
            // chain of four corners both have three children.
            return std::holds_alternative<ChainOutline>(shape) &&
                   ChildCount(shape) == fixture.GetShape()->GetChildCount();
        default:
            return false;
    }
}

// Requires Fits to be true for this pair. The simple shapes are assigned over the old ones; a
// chain is cleared and rebuilt inside the fixture's own shape, so Prepare's result isn't needed.
void ShapeFactory::Reshape(b2Fixture& fixture, const ColliderShape& shape) {
    b2Shape* current = fixture.GetShape();
    if (const auto* circle = std::get_if<b2CircleShape>(&shape))
        *static_cast<b2CircleShape*>(current) = *circle;
    else if (const auto* polygon = std::get_if<b2PolygonShape>(&shape))
        *static_cast<b2PolygonShape*>(current) = *polygon;
    else if (const auto* edge = std::get_if<b2EdgeShape>(&shape))
        *static_cast<b2EdgeShape*>(current) = *edge;
    else
        Prepare(shape, *static_cast<b2ChainShape*>(current));
}

}  // namespace rotavo::platform
