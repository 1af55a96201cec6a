#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <array>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::platform {

namespace {

Vector2 VelocityOf(const Rigidbody2D* body) {
    return body ? body->Velocity() : Vector2{};
}

// Calls every active component of the target while both colliders live: destruction waits for
// the end of the frame, but a scene replaced at once from a callback takes them along there and
// then.
template <class Alive, class Call>
void CallComponents(GameObject& target, Alive&& alive, Call&& call) {
    if (!alive() || target.IsBeingDestroyed()) return;
    const auto& components = target.Components();
    // Index loop over the count at the start: a callback may add components.
    size_t count = components.size();
    for (size_t i = 0; i < count && alive() && !target.IsBeingDestroyed(); ++i) {
        Component& component = *components[i];
        if (component.IsActiveAndEnabled()) call(component);
    }
}

// The objects a collider's callbacks go to: its own and its body's, when that is another.
std::array<GameObject*, 2> Targets(const Collider2D& collider) {
    GameObject* own = &collider.gameObject();
    const Rigidbody2D* body = collider.AttachedRigidbody();
    return {own, body && &body->gameObject() != own ? &body->gameObject() : nullptr};
}

ComponentCallbacks::Mask StayCallback(bool trigger) {
    return trigger ? ComponentCallbacks::TRIGGER_STAY : ComponentCallbacks::COLLISION_STAY;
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

void ContactTracker::Snapshot(size_t pairIndex, Phase phase) {
    Pair& pair = pairs_[pairIndex];
    Collider2D* first = pair.firstRef.Get();
    Collider2D* second = pair.secondRef.Get();
    Event& event = events_.emplace_back();
    event.pair = pairIndex;
    event.phase = phase;
    if (phase == Phase::Enter) {
        event.relativeVelocity = pair.impactVelocityFirst - pair.impactVelocitySecond;
    } else {
        Vector2 v1 = first ? VelocityOf(first->AttachedRigidbody()) : Vector2{};
        Vector2 v2 = second ? VelocityOf(second->AttachedRigidbody()) : Vector2{};
        event.relativeVelocity = v1 - v2;
    }
    event.firstPoint = points_.size();
    if (pair.trigger || phase == Phase::Exit || !first || !second) return;
    for (b2Contact* contact : pair.touching) {
        if (!contact->IsTouching()) continue;
        b2WorldManifold world;
        contact->GetWorldManifold(&world);
        const b2Manifold& manifold = *contact->GetManifold();
        // Box2D's normal points from A to B; ours towards the receiving collider.
        Vector2 normal = FromB2(world.normal);
        if (ColliderOf(contact->GetFixtureA()) == first) normal = -normal;
        for (int32 k = 0; k < manifold.pointCount; ++k)
            points_.push_back({FromB2(world.points[k]), normal, world.separations[k],
                               manifold.points[k].normalImpulse,
                               manifold.points[k].tangentImpulse});
    }
    event.pointCount = points_.size() - event.firstPoint;
    // The second collider sees the same points from the other side.
    for (size_t k = 0; k < event.pointCount; ++k) {
        ContactPoint2D point = points_[event.firstPoint + k];
        point.normal = -point.normal;
        points_.push_back(point);
    }
}

void ContactTracker::Compact() {
    // Told pairs leave the index at once; the list itself is tidied once they are the majority,
    // which keeps a busy step from rebuilding the index every time.
    for (size_t i : exitedPairs_) index_.erase(pairs_[i].key);
    deadPairs_ += exitedPairs_.size();
    exitedPairs_.clear();
    if (deadPairs_ * 2 <= pairs_.size()) return;
    std::erase_if(pairs_, [](const Pair& p) { return p.exited; });
    deadPairs_ = 0;
    index_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].key, i);
}

void ContactTracker::Dispatch() {
    events_.clear();
    points_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        if (pair.exited) continue;
        bool touching = !pair.touching.empty();
        if (pair.enterPending) {
            Snapshot(i, Phase::Enter);
            pair.enterPending = false;
            pair.entered = true;
        } else if (touching) {
            // Pairs at rest on sleeping bodies stay quiet.
            const b2Contact& contact = *pair.touching.front();
            if ((contact.GetFixtureA()->GetBody()->IsAwake() ||
                 contact.GetFixtureB()->GetBody()->IsAwake()) &&
                HasStayListener(pair))
                Snapshot(i, Phase::Stay);
        }
        if (!touching) {
            Snapshot(i, Phase::Exit);
            pair.exited = true;
            exitedPairs_.push_back(i);
        }
    }
    // From here on callbacks may change the world; the snapshot above does not change with it.
    // Contacts that end meanwhile only shorten `touching`: the pairs stay where they are.
    for (const Event& event : events_) {
        Deliver(event, 0);
        Deliver(event, 1);
    }
    Compact();
}

bool ContactTracker::HasStayListener(const Pair& pair) {
    ComponentCallbacks::Mask stay = StayCallback(pair.trigger);
    for (const Collider2D* collider : {pair.firstRef.Get(), pair.secondRef.Get()}) {
        if (!collider) continue;
        for (const GameObject* target : Targets(*collider))
            if (target && target->MayListen(stay)) return true;
    }
    return false;
}

void ContactTracker::Deliver(const Event& event, int side) {
    const Pair& pair = pairs_[event.pair];
    Collider2D* self = (side == 0 ? pair.firstRef : pair.secondRef).Get();
    Collider2D* other = (side == 0 ? pair.secondRef : pair.firstRef).Get();
    if (!self || !other) return;
    Rigidbody2D* selfBody = self->AttachedRigidbody();
    auto alive = [&pair] { return pair.firstRef && pair.secondRef; };
    // The body's object hears about the contacts of its child colliders too.
    for (GameObject* target : Targets(*self)) {
        if (!target || !alive()) continue;
        if (event.phase == Phase::Stay && !target->MayListen(StayCallback(pair.trigger))) continue;
        if (pair.trigger) {
            CallComponents(*target, alive, [&](Component& c) {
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
        Collision2D collision{
            *other,
            *self,
            other->AttachedRigidbody(),
            selfBody,
            side == 0 ? event.relativeVelocity : -event.relativeVelocity,
            {points_.data() + event.firstPoint + static_cast<size_t>(side) * event.pointCount,
             event.pointCount}};
        CallComponents(*target, alive, [&](Component& c) {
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
