#pragma once

// Inside the physics layer only: turns a collider's outline into Box2D shapes.

#include <string>
#include <variant>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/Transform.h"
#include "platform/physics/ColliderGeometry.h"

namespace rotavo::platform {

// A chain's corners; the b2ChainShape itself owns memory and is made when a fixture is.
struct ChainOutline {
    std::vector<b2Vec2> points;
    bool loop = false;

    int ChildCount() const { return static_cast<int>(points.size()) - (loop ? 0 : 1); }
};

using ColliderShape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape, ChainOutline>;

class ShapeFactory {
public:
    // The shapes of the outline mapped by toBody (scale, mirroring, offset into the body's
    // frame). Degenerate parts are left out and described in problem.
    static std::vector<ColliderShape> Build(const ColliderGeometry& geometry,
                                            const Affine2D& toBody, std::string& problem);

    // Whether Reshape can give the fixture this shape (same kind and number of children).
    static bool Fits(const b2Fixture& fixture, const ColliderShape& shape);
    // Gives the fixture's shape the new form in place; contacts carry on.
    static void Reshape(b2Fixture& fixture, const ColliderShape& shape);
    // The shape a fixture definition can point at (a chain is built into `chain`).
    static const b2Shape& Prepare(const ColliderShape& shape, b2ChainShape& chain);
    static int ChildCount(const ColliderShape& shape);
};

}  // namespace rotavo::platform
