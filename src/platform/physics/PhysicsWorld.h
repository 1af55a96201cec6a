#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsSettings.h"

class b2Body;
class b2World;

namespace rotavo::platform {

class Collider2D;
class CollisionFilter;
class ContactTracker;
class Joint2D;
class Rigidbody2D;

// The 2D physics world: joins the main loop as an engine module and steps once per fixed step,
// right after every component's FixedUpdate. Each step: transforms moved by game code teleport
// their bodies, the world advances, bodies write their poses back to their objects (parents
// before children), overloaded joints break, and the step's contacts are told to the components.
// Components reach the world through Current(); without one they do nothing.
class PhysicsWorld final : public EngineModule {
public:
    // Settings from content/settings/physics.json (load the layer names first).
    PhysicsWorld();
    explicit PhysicsWorld(PhysicsSettings settings);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The newest world still alive, or null.
    static PhysicsWorld* Current();

    void PhysicsStep() override;

    const PhysicsSettings& Settings() const { return settings_; }
    Vector2 Gravity() const { return settings_.gravity; }
    void SetGravity(Vector2 gravity);

    bool LayersCollide(int a, int b) const { return settings_.LayersCollide(a, b); }
    void SetLayersCollide(int a, int b, bool collide);
    // Two colliders that never touch each other, whatever their layers.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool IsCollisionIgnored(const Collider2D& a, const Collider2D& b) const;

    // Carries transforms that game code moved over to their bodies and colliders now; the step
    // does it by itself, queries see the state of the last step unless this is called first.
    void SyncTransforms();

    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int JointCount() const { return static_cast<int>(joints_.size()); }

    // Physics layer side (Box2D stays out of the game's headers).
    b2World& Box2D() { return *world_; }
    const b2World& Box2D() const { return *world_; }

private:
    friend class Collider2D;
    friend class Joint2D;
    friend class Rigidbody2D;

    // The static body that joints without a connected body hold on to.
    b2Body& Ground() { return *ground_; }
    std::uint32_t NextColliderSerial() { return ++lastColliderSerial_; }

    void Add(Rigidbody2D& body) { bodies_.push_back(&body); }
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider) { colliders_.push_back(&collider); }
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint) { joints_.push_back(&joint); }
    void Remove(Joint2D& joint);
    void ForgetIgnores(const Collider2D& collider);

    void WriteBackTransforms();
    void BreakOverloadedJoints();

    PhysicsSettings settings_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<CollisionFilter> filter_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;  // kept parents before children for the write-back
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::uint32_t lastColliderSerial_ = 0;
};

}  // namespace rotavo::platform
