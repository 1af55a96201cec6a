/*
 * Finds which solid collider a moving point meets by asking Box2D's broad phase for the fixtures
 * near the box around the path, while a callback keeps the best one. Each fixture is ranked by how
 * far along the path it is met, from 0 to 1, and the smallest fraction wins. Without a current
 * world, or with an empty mask, the result is null.
 */
#include "platform/physics/PointSweep.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace rotavo::platform {

namespace {

class PathQuery final : public b2QueryCallback {
public:
    PathQuery(Vector2 from, Vector2 to, std::uint32_t mask)
        : from_(ToB2(from)), to_(ToB2(to)), mask_(mask), moved_(from != to) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->IsSensor()) return true;
        Collider2D* collider = ColliderOf(fixture);
        if (((mask_ >> collider->gameObject().Layer()) & 1u) == 0) return true;
        float fraction = 2.f;  // not met
        if (moved_) {
            b2RayCastInput ray{from_, to_, 1.f};
            for (int32 part = 0; part < fixture->GetShape()->GetChildCount(); ++part) {
                b2RayCastOutput out;
                if (fixture->RayCast(&out, ray, part) && out.fraction < fraction)
                    fraction = out.fraction;
            }
        }
        // A ray that starts inside a solid shape reports no hit, so such a shape counts only if it
        // also holds the end point. It then ranks at 1, behind every crossing on the way.
        if (fraction > 1.f && fixture->TestPoint(to_)) fraction = 1.f;
        // The nearest wins; between equals the older collider, so the answer does not depend
        // on the tree's order.
        if (fraction < best_ ||
            (fraction <= 1.f && fraction == best_ && collider->Serial() < hit->Serial())) {
            best_ = fraction;
            hit = collider;
        }
        return true;
    }

    Collider2D* hit = nullptr;

private:
    b2Vec2 from_, to_;
    std::uint32_t mask_;
    bool moved_;
    // Starts at the same value as "not met"; the fraction <= 1 test above keeps a tie at 2 from
    // reading hit while it is null.
    float best_ = 2.f;
};

}  // namespace

Collider2D* FirstSolidOnPath(Vector2 from, Vector2 to, std::uint32_t layerMask) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || layerMask == 0) return nullptr;
    b2AABB box;
    box.lowerBound = b2Min(ToB2(from), ToB2(to));
    box.upperBound = b2Max(ToB2(from), ToB2(to));
    PathQuery query(from, to, layerMask);
    world->Box2D().QueryAABB(&query, box);
    return query.hit;
}

}  // namespace rotavo::platform
