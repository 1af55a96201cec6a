#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::platform {

namespace {

Vector2 VelocityOf(const Rigidbody2D* body) {
    return body ? body->Velocity() : Vector2{};
}

template <class Call>
void CallComponents(GameObject& target, Call&& call) {
    if (target.IsBeingDestroyed()) return;
    const auto& components = target.Components();
    // Index loop over the count at the start: a callback may add components.
    size_t count = components.size();
    for (size_t i = 0; i < count && !target.IsBeingDestroyed(); ++i) {
        Component& component = *components[i];
        if (component.IsActiveAndEnabled()) call(component);
    }
}

}  // namespace

std::uint64_t ContactTracker::Key(const Collider2D& a, const Collider2D& b, bool trigger) {
    std::uint64_t low = std::min(a.Serial(), b.Serial()), high = std::max(a.Serial(), b.Serial());
    return (low << 33) | (high << 1) | (trigger ? 1u : 0u);
}

ContactTracker::Pair* ContactTracker::Find(b2Contact& contact, bool* created) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    std::uint64_t key = Key(*a, *b, trigger);
    if (auto it = index_.find(key); it != index_.end()) return &pairs_[it->second];
    if (!created) return nullptr;
    *created = true;
    if (b->Serial() < a->Serial()) std::swap(a, b);
    index_.emplace(key, pairs_.size());
    Pair& pair = pairs_.emplace_back();
    pair.key = key;
    pair.first = a;
    pair.firstRef = a;
    pair.secondRef = b;
    pair.trigger = trigger;
    return &pair;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    bool created = false;
    Pair* pair = Find(*contact, &created);
    pair->touching.push_back(contact);
    if (!created) return;  // another part of a pair already touching, or touching again
    // The velocities before the solver answers the impact: what "how hard did it hit" means.
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();
    bool firstIsA = ColliderOf(contact->GetFixtureA()) == pair->first;
    pair->impactVelocityFirst = FromB2((firstIsA ? bodyA : bodyB)->GetLinearVelocity());
    pair->impactVelocitySecond = FromB2((firstIsA ? bodyB : bodyA)->GetLinearVelocity());
}

void ContactTracker::EndContact(b2Contact* contact) {
    if (Pair* pair = Find(*contact, nullptr)) std::erase(pair->touching, contact);
}

void ContactTracker::Snapshot(Pair& pair, Phase phase) {
    Event& event = events_.emplace_back();
    event.phase = phase;
    event.trigger = pair.trigger;
    Collider2D* colliders[2] = {pair.firstRef.Get(), pair.secondRef.Get()};
    Vector2 impact[2] = {pair.impactVelocityFirst, pair.impactVelocitySecond};
    Vector2 velocity[2];
    for (int i = 0; i < 2; ++i) {
        Rigidbody2D* body = colliders[i] ? colliders[i]->AttachedRigidbody() : nullptr;
        velocity[i] = phase == Phase::Enter ? impact[i] : VelocityOf(body);
    }
    for (int i = 0; i < 2; ++i) {
        Side& side = event.sides[i];
        Collider2D* self = colliders[i];
        Collider2D* other = colliders[1 - i];
        if (!self || !other)
            continue;  // one of them is gone: nobody to tell, or nothing to tell about
        side.self = self;
        side.other = other;
        side.selfBody = self->AttachedRigidbody();
        side.otherBody = other->AttachedRigidbody();
        side.relativeVelocity = velocity[i] - velocity[1 - i];
        side.firstPoint = points_.size();
        if (pair.trigger || phase == Phase::Exit) continue;
        for (b2Contact* contact : pair.touching) {
            if (!contact->IsTouching()) continue;
            b2WorldManifold world;
            contact->GetWorldManifold(&world);
            const b2Manifold& manifold = *contact->GetManifold();
            // Box2D's normal points from A to B; ours towards the receiving collider.
            Vector2 normal = FromB2(world.normal);
            if (ColliderOf(contact->GetFixtureA()) == self) normal = -normal;
            for (int32 k = 0; k < manifold.pointCount; ++k)
                points_.push_back({FromB2(world.points[k]), normal, world.separations[k],
                                   manifold.points[k].normalImpulse,
                                   manifold.points[k].tangentImpulse});
        }
        side.pointCount = points_.size() - side.firstPoint;
    }
}

void ContactTracker::Compact() {
    size_t before = pairs_.size();
    std::erase_if(pairs_, [](const Pair& p) { return p.touching.empty(); });
    if (pairs_.size() == before) return;
    index_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].key, i);
}

void ContactTracker::Dispatch() {
    events_.clear();
    points_.clear();
    for (Pair& pair : pairs_) {
        bool touching = !pair.touching.empty();
        if (pair.enterPending) {
            Snapshot(pair, Phase::Enter);
            pair.enterPending = false;
            pair.entered = true;
        } else if (touching) {
            // Like Unity: pairs at rest on sleeping bodies stay quiet.
            const b2Contact& contact = *pair.touching.front();
            if (contact.GetFixtureA()->GetBody()->IsAwake() ||
                contact.GetFixtureB()->GetBody()->IsAwake())
                Snapshot(pair, Phase::Stay);
        }
        if (!touching) Snapshot(pair, Phase::Exit);
    }
    Compact();
    // From here on callbacks may change the world; the snapshot above does not change with it.
    for (const Event& event : events_)
        for (const Side& side : event.sides) Deliver(event, side);
}

void ContactTracker::Deliver(const Event& event, const Side& side) {
    Collider2D* self = side.self.Get();
    Collider2D* other = side.other.Get();
    if (!self || !other) return;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // The body's object hears about the contacts of its child colliders too.
    if (Rigidbody2D* body = side.selfBody.Get(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (GameObject* target : targets) {
        if (!target) continue;
        if (event.trigger) {
            CallComponents(*target, [&](Component& c) {
                switch (event.phase) {
                    case Phase::Enter:
                        c.OnTriggerEnter2D(*other);
                        break;
                    case Phase::Stay:
                        c.OnTriggerStay2D(*other);
                        break;
                    case Phase::Exit:
                        c.OnTriggerExit2D(*other);
                        break;
                }
            });
            continue;
        }
        Collision2D collision{*other,
                              *self,
                              side.otherBody.Get(),
                              side.selfBody.Get(),
                              side.relativeVelocity,
                              {points_.data() + side.firstPoint, side.pointCount}};
        CallComponents(*target, [&](Component& c) {
            switch (event.phase) {
                case Phase::Enter:
                    c.OnCollisionEnter2D(collision);
                    break;
                case Phase::Stay:
                    c.OnCollisionStay2D(collision);
                    break;
                case Phase::Exit:
                    c.OnCollisionExit2D(collision);
                    break;
            }
        });
    }
}

}  // namespace rotavo::platform
