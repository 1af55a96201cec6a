/*
 * Answers ray, line and overlap queries against a Box2D world and forwards gravity and
 * collision-ignore calls to it. Ray and line queries meet in Cast, which gathers raw fixture hits,
 * sorts them and keeps one per collider. Overlap queries gather candidate fixtures by bounding
 * box, test them exactly, then order the colliders by serial. Both kinds put their fixtures
 * through the same layer and trigger test. The current world is looked up again on each call; when
 * there is none, queries come back empty and setters do nothing.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::platform {

namespace {

// Layer n is bit n of the mask, so layer 2 passes a mask of 0b100 and fails the default ray mask,
// where bit 2 is clear. Triggers that pass the mask still need queriesHitTriggers.
bool Accepts(const PhysicsWorld& world, const Collider2D& collider, std::uint32_t layerMask) {
    if (((layerMask >> collider.gameObject().Layer()) & 1u) == 0) return false;
    return world.Settings().queriesHitTriggers || !collider.IsTrigger();
}

// Box2D reports fixtures in no particular order, and the value returned from ReportFixture steers
// the rest of the cast: -1 ignores the fixture, a fraction cuts the ray there, and 1 carries on at
// full length.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(const PhysicsWorld& world, std::uint32_t mask, bool nearestOnly)
        : world_(world), mask_(mask), nearestOnly_(nearestOnly) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = ColliderOf(fixture);
        if (!Accepts(world_, *collider, mask_)) return -1.f;  // look through it
        // The distance stays 0 here because only the fraction is known; Cast multiplies it by the
        // ray's length afterwards.
        hits.push_back({collider, FromB2(point), FromB2(normal), 0.f, fraction});
        // Cutting the ray spares Box2D the fixtures farther away, but hits reported earlier stay
        // in the list: fractions 0.8 and then 0.3 leave both, and the sort in Cast picks 0.3.
        return nearestOnly_ ? fraction : 1.f;
    }

    std::vector<RaycastHit2D> hits;

private:
    const PhysicsWorld& world_;
    std::uint32_t mask_;
    bool nearestOnly_;
};

// Gathers fixtures whose bounding boxes touch the query box. They are only candidates, so callers
// must still test the real shape.
class FixtureCollector final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        // Returning false would end the query at the first fixture.
        return true;
    }
    // Box2D reports a fixture once per part its box touches.
    std::vector<b2Fixture*> Unique() {
        // Sorting by address only brings duplicates side by side for std::unique. The order means
        // nothing to callers, which sort again by serial or distance.
        std::sort(fixtures.begin(), fixtures.end());
        fixtures.erase(std::unique(fixtures.begin(), fixtures.end()), fixtures.end());
        return fixtures;
    }

    std::vector<b2Fixture*> fixtures;
};

// Serial order keeps results independent of where fixtures lie in memory. A collider with several
// fixtures can be in the list more than once; its entries share a serial, end up adjacent and are
// reduced to one.
void ByAge(std::vector<Collider2D*>& colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Serial() < b->Serial(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

// Colliders on the mask whose parts overlap the shape at the pose, except `exclude`.
void CollectOverlaps(const PhysicsWorld& world, const b2Shape& shape, int32 child,
                     const b2Transform& pose, std::uint32_t layerMask, const Collider2D* exclude,
                     std::vector<Collider2D*>& out) {
    b2AABB box;
    shape.ComputeAABB(&box, pose, child);
    FixtureCollector candidates;
    world.Box2D().QueryAABB(&candidates, box);
    for (b2Fixture* fixture : candidates.Unique()) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == exclude || !Accepts(world, *collider, layerMask)) continue;
        const b2Shape& other = *fixture->GetShape();
        for (int32 part = 0; part < other.GetChildCount(); ++part) {
            // A cheap box test first, so a chain with many parts gets the exact test only for
            // parts near the shape.
            if (!b2TestOverlap(fixture->GetAABB(part), box)) continue;
            if (b2TestOverlap(&shape, child, &other, part, pose,
                              fixture->GetBody()->GetTransform())) {
                out.push_back(collider);
                // One overlapping part is enough; going on would add the same collider again for
                // each further part.
                break;
            }
        }
    }
}

// Passes child 0 only, which is enough for circles and polygons because they have a single child.
// A chain would need a loop over its parts, as in OverlapWith.
std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& pose,
                                      std::uint32_t layerMask) {
    std::vector<Collider2D*> found;
    if (const PhysicsWorld* world = PhysicsWorld::Current())
        CollectOverlaps(*world, shape, 0, pose, layerMask, nullptr, found);
    ByAge(found);
    return found;
}

// Gives the oldest collider, because the lists passed in have been through ByAge.
Collider2D* First(const std::vector<Collider2D*>& colliders) {
    return colliders.empty() ? nullptr : colliders.front();
}

// Colliders that contain the origin of a ray, as hits at distance 0 facing back along it.
void AddStartHits(const PhysicsWorld& world, Vector2 origin, Vector2 direction,
                  std::uint32_t layerMask, std::vector<RaycastHit2D>& hits) {
    b2AABB box;
    box.lowerBound = ToB2(origin) - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = ToB2(origin) + b2Vec2(b2_linearSlop, b2_linearSlop);
    FixtureCollector candidates;
    world.Box2D().QueryAABB(&candidates, box);
    for (b2Fixture* fixture : candidates.Unique()) {
        Collider2D* collider = ColliderOf(fixture);
        // TestPoint is false for edge and chain shapes, which have no inside, so only circles and
        // polygons give start hits. The reversed direction serves as the normal and has unit
        // length because Cast has normalized it.
        if (Accepts(world, *collider, layerMask) && fixture->TestPoint(ToB2(origin)))
            hits.push_back({collider, origin, -direction, 0.f, 0.f});
    }
}

std::vector<RaycastHit2D> Cast(Vector2 origin, Vector2 direction, float distance,
                               std::uint32_t layerMask, bool nearestOnly) {
    std::vector<RaycastHit2D> hits;
    const PhysicsWorld* world = PhysicsWorld::Current();
    direction = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is turned away along with negative
    // ones.
    if (!world || direction == Vector2{} || !(distance >= 0.f)) return hits;
    // Turns the default infinite distance into a finite one, without which the end point below
    // could not be computed.
    distance = std::min(distance, Physics2D::MAX_RAY_DISTANCE);
    if (world->Settings().queriesStartInColliders)
        AddStartHits(*world, origin, direction, layerMask, hits);
    // Box2D asserts that a ray has some length, so a distance of 0 yields start hits at most.
    if (distance > 0.f) {
        RayCollector collector(*world, layerMask, nearestOnly);
        world->Box2D().RayCast(&collector, ToB2(origin), ToB2(origin + direction * distance));
        // A fraction of 0.25 on a ray of length 40 becomes a distance of 10.
        for (RaycastHit2D& hit : collector.hits) hit.distance = hit.fraction * distance;
        hits.insert(hits.end(), collector.hits.begin(), collector.hits.end());
    }
    // Nearest first; a collider made of several parts counts once, at its nearest part.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Start hits all have distance 0, so ties are common; the serial settles them in favour of
        // the older collider.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    });
    std::vector<RaycastHit2D> unique;
    for (RaycastHit2D& hit : hits) {
        // The hits are already sorted, so the first one seen for a collider is its nearest and
        // later ones can be dropped.
        bool seen = std::any_of(unique.begin(), unique.end(),
                                [&](const RaycastHit2D& u) { return u.collider == hit.collider; });
        if (!seen) unique.push_back(std::move(hit));
        if (nearestOnly && !unique.empty()) break;
    }
    return unique;
}

}  // namespace

// The collider is looked up through the Ref on each call, so a hit that holds no collider gives
// null.
Rigidbody2D* RaycastHit2D::rigidbody() const {
    Collider2D* hit = collider.Get();
    return hit ? hit->AttachedRigidbody() : nullptr;
}

// This is the transform of the collider's own object, not that of the body it is attached to.
Transform* RaycastHit2D::transform() const {
    Collider2D* hit = collider.Get();
    return hit ? &hit->transform() : nullptr;
}

// A miss is a default RaycastHit2D, which converts to false.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                std::uint32_t layerMask) {
    auto hits = Cast(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    return Cast(origin, direction, distance, layerMask, false);
}

// Equal end points give no direction to cast along, so a point query takes over. Its hit has
// distance 0 and a zero normal, whatever queriesStartInColliders says.
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, std::uint32_t layerMask) {
    if (start == end) {
        Collider2D* inside = OverlapPoint(start, layerMask);
        return inside ? RaycastHit2D{inside, start, {}, 0.f, 0.f} : RaycastHit2D{};
    }
    // The difference need not have unit length, since Cast normalizes it. From (0, 0) to (3, 4)
    // the ray is 5 long, and a hit halfway has fraction 0.5 and distance 2.5.
    return Raycast(start, end - start, Vector2::Distance(start, end), layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end,
                                                 std::uint32_t layerMask) {
    if (start == end) {
        std::vector<RaycastHit2D> hits;
        for (Collider2D* inside : OverlapPointAll(start, layerMask))
            hits.push_back({inside, start, {}, 0.f, 0.f});
        return hits;
    }
    return RaycastAll(start, end - start, Vector2::Distance(start, end), layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius,
                                                     std::uint32_t layerMask) {
    b2CircleShape circle;
    // A negative radius counts as 0. The circle's own centre stays at its local origin; the pose
    // moves it into place.
    circle.m_radius = std::max(radius, 0.f);
    return OverlapShape(circle, b2Transform(ToB2(center), b2Rot(0.f)), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    return First(OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  std::uint32_t layerMask) {
    // A box without area is no valid polygon, so a zero, negative or NaN size becomes a point
    // query at the centre, and the angle no longer matters.
    if (!(size.x > 0.f && size.y > 0.f)) return OverlapPointAll(center, layerMask);
    b2PolygonShape box;
    // SetAsBox takes half extents: a size of (4, 2) is passed as 2 and 1.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    return OverlapShape(box, b2Transform(ToB2(center), b2Rot(angle * DEG2RAD)), layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle,
                                  std::uint32_t layerMask) {
    return First(OverlapBoxAll(center, size, angle, layerMask));
}

// Queries with a box of zero size and lets TestPoint decide. Edge and chain colliders are not
// found this way, because TestPoint is false for them.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    std::vector<Collider2D*> found;
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return found;
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    FixtureCollector candidates;
    world->Box2D().QueryAABB(&candidates, box);
    for (b2Fixture* fixture : candidates.Unique()) {
        Collider2D* collider = ColliderOf(fixture);
        if (Accepts(*world, *collider, layerMask) && fixture->TestPoint(ToB2(point)))
            found.push_back(collider);
    }
    ByAge(found);
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    return First(OverlapPointAll(point, layerMask));
}

// Uses the collider's own world rather than the current one, and its host body's present pose.
// Each part of each fixture is tested in turn, so the same neighbour may be found repeatedly until
// ByAge merges the entries. The collider itself is excluded, but others on the same body are not.
std::vector<Collider2D*> Physics2D::OverlapWith(const Collider2D& collider,
                                                std::uint32_t layerMask) {
    std::vector<Collider2D*> found;
    const b2Body* host = collider.HostBody();
    if (!collider.world_ || !host) return found;
    for (const b2Fixture* fixture : collider.Fixtures()) {
        const b2Shape& shape = *fixture->GetShape();
        for (int32 part = 0; part < shape.GetChildCount(); ++part)
            CollectOverlaps(*collider.world_, shape, part, host->GetTransform(), layerMask,
                            &collider, found);
    }
    ByAge(found);
    return found;
}

// Without a world this is the built-in default, not the value from the content file.
Vector2 Physics2D::Gravity() {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->Gravity() : PhysicsSettings{}.gravity;
}

// Without a world the value is dropped, not kept for a world made later.
void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->IgnoreCollision(a, b, ignore);
}

// Sets one entry per pair: bodies with 2 and 3 colliders make 6 calls.
void Physics2D::IgnoreCollision(const Rigidbody2D& a, const Rigidbody2D& b, bool ignore) {
    for (Collider2D* one : a.AttachedColliders())
        for (Collider2D* other : b.AttachedColliders()) IgnoreCollision(*one, *other, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->IsCollisionIgnored(a, b);
}

// The world stores whether layers collide, the opposite of ignore, hence the negation here and in
// the getter.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetLayersCollide(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    const PhysicsWorld* world = PhysicsWorld::Current();
    return world ? !world->LayersCollide(a, b) : false;
}

// Brings bodies and colliders up to date with their transforms without advancing the simulation or
// dispatching contacts.
void Physics2D::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SyncTransforms();
}

}  // namespace rotavo::platform
