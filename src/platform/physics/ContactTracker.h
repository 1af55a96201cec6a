#pragma once

// Inside the physics layer only: turns Box2D's contact events into the components' callbacks.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/Object.h"
#include "platform/physics/Collision2D.h"

namespace rotavo::platform {

class Collider2D;
class Rigidbody2D;

// Box2D reports contacts from inside its step, where nothing may change the world. The tracker
// only writes them down there; after the step it takes a snapshot of every pair of colliders
// that began, kept or ended touching, and then calls the components of both objects. Callbacks
// may then create, move, deactivate or destroy anything: objects that went meanwhile are
// skipped, and what they change shows in the next step's contacts.
class ContactTracker final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After the world step: enter, stay and exit callbacks, in the order the pairs first met.
    void Dispatch();

private:
    // Two colliders that touch through one or more Box2D contacts (a polygon collider is made
    // of several convex parts, a chain of several edges).
    struct Pair {
        std::uint64_t key;
        const Collider2D* first;  // the older collider (lower serial); compared, never read
        Ref<Collider2D> firstRef;
        Ref<Collider2D> secondRef;
        bool trigger = false;
        std::vector<b2Contact*> touching;
        bool enterPending = true;
        bool entered = false;  // enter was told
        bool exited = false;   // exit was told: the pair goes after this dispatch
        Vector2 impactVelocityFirst;
        Vector2 impactVelocitySecond;
    };
    enum class Phase { Enter, Stay, Exit };
    // One callback for both colliders of a pair; pairs stay in place until the dispatch is over.
    struct Event {
        size_t pair;
        Phase phase;
        Vector2 relativeVelocity;  // of the first collider's body relative to the second's
        size_t firstPoint = 0;     // the first collider's points, then the second's
        size_t pointCount = 0;     // for each of them
    };

    static std::uint64_t Key(const Collider2D& a, const Collider2D& b, bool trigger);
    // Null when not found and not asked to create; `created` tells whether it is new.
    Pair* Find(b2Contact& contact, bool* created);
    // Stay events are built only where a component may take them.
    static bool HasStayListener(const Pair& pair);
    void Snapshot(size_t pairIndex, Phase phase);
    void Deliver(const Event& event, int side);
    void Compact();

    std::vector<Pair> pairs_;  // in the order they first met; told exits linger until tidied
    std::unordered_map<std::uint64_t, size_t> index_;
    std::vector<size_t> exitedPairs_;
    size_t deadPairs_ = 0;
    std::vector<Event> events_;
    std::vector<ContactPoint2D> points_;
};

}  // namespace rotavo::platform
