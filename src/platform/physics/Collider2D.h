#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderGeometry.h"

class b2Body;
class b2Fixture;

namespace rotavo::platform {

class PhysicsWorld;
class Rigidbody2D;

// The base of every collider. A collider belongs to the nearest body up its hierarchy (its own
// object's first); without one it is static. Its outline follows the object's scale, mirrored
// when the scale is negative. A trigger collider reports overlaps and pushes nothing.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformScaleChanged() override;

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // kg per square metre; gives the mass of bodies with automatic mass.
    float Density() const { return density_; }
    void SetDensity(float density);

    // The body this collider belongs to, or null when it is static.
    Rigidbody2D* AttachedRigidbody() const { return attachedBody_; }
    // Has an outline in the simulation now.
    bool IsSimulated() const;
    // World-space box around the outline; empty (size 0 at the object) while not simulated.
    Bounds2D Bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
    // Contacts of the last step (triggers included).
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(std::uint32_t layerMask = 0xFFFFFFFFu) const;
    // Colliders on the given layers whose outlines overlap this one now, in the order the world
    // met them (oldest first).
    std::vector<Collider2D*> OverlapColliders(std::uint32_t layerMask = 0xFFFFFFFFu) const;
    // Tells colliders apart in the order the world met them (0: never simulated).
    std::uint32_t Serial() const { return serial_; }

protected:
    Collider2D() = default;
    // The outline in the object's own space, offset included.
    virtual ColliderGeometry Geometry() const = 0;
    // Rebuilds the outline after a shape field changed.
    void Rebuild();

private:
    friend class Physics2D;
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // The transforms between this object and its body (or the root, for a static collider), as
    // they were when the outline was last built.
    struct Link {
        const Transform* transform;
        Vector3 position;
        float rotation;
        Vector3 scale;
    };

    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    b2Body* HostBody() const;
    void Attach();
    void Detach();
    // The body under the fixtures went away (or is about to): build again where it belongs now.
    void Reattach();
    void DropFixtures();
    void SyncBeforeStep();
    // Follows a move or a new scale of the object or of the objects up to its body.
    void Refresh();
    std::vector<Link> CurrentLinks() const;
    bool LinksChanged() const;
    // The body this collider should belong to now (null: static).
    Rigidbody2D* NearestBody() const;
    // Object space into the host body's frame, scale and mirroring included.
    Affine2D ToBody() const;
    void BuildFixtures(bool reshapeInPlace);
    void ApplyFilter();
    // Bodies resting on this collider notice when it moves or goes away.
    void WakeTouching() const;
    void ForgetWorld();
    bool IsLive() const;

    // Content
    Vector2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.f;
    float density_ = 1.f;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attachedBody_ = nullptr;
    b2Body* staticBody_ = nullptr;  // own static body when no body up the hierarchy
    std::vector<b2Fixture*> fixtures_;
    std::vector<Link> links_;
    std::uint64_t linksStamp_ = 0;  // transforms' change count when links_ was last checked
    Affine2D builtToBody_;          // the map the outline was last built with
    std::uint32_t serial_ = 0;
    int layer_ = -1;
    std::string lastProblem_;
};

}  // namespace rotavo::platform
