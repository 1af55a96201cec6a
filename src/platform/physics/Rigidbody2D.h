#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

class b2Body;

namespace rotavo::platform {

class Collider2D;
class Joint2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: acts during the next physics step only. Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
// Continuous keeps fast bodies from tunnelling through other moving bodies too (static ones are
// always handled).
enum class CollisionDetectionMode2D { Discrete, Continuous };

}  // namespace rotavo::platform

ROTAVO_ENUM_NAMES(rotavo::platform::RigidbodyType2D, "Dynamic", "Kinematic", "Static");
ROTAVO_ENUM_NAMES(rotavo::platform::RigidbodySleepMode2D, "NeverSleep", "StartAwake",
                  "StartAsleep");
ROTAVO_ENUM_NAMES(rotavo::platform::CollisionDetectionMode2D, "Discrete", "Continuous");

namespace rotavo::platform {

// A rigid body: moves its object by physics. Colliders on the object and on children without a
// body of their own belong to it. Units: metres, kilograms, seconds; angles in degrees,
// counter-clockwise. Drag damps like Unity's: v <- v / (1 + drag * step) each step.
// After each step the body places its object; moving the object from game code teleports the
// body at the next step. Deactivating the object, or disabling this component, takes the body
// and everything it carries out of the simulation until it comes back, velocities kept.
// Destroying the component hands its colliders to the next body up, or makes them static.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformScaleChanged() override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    // With automatic mass the colliders' density and area give the mass.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool automatic);
    // In the body's own frame (the object's position and rotation, no scale); the colliders'
    // centroid unless set.
    Vector2 CenterOfMass() const;
    void SetCenterOfMass(Vector2 local);
    void ResetCenterOfMass();
    Vector2 WorldCenterOfMass() const;
    // About the centre of mass, kg m^2; the colliders' shapes give it unless set.
    float Inertia() const;
    void SetInertia(float inertia);

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D CollisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    // The body's pose. Setting it teleports the body and its object at once.
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Moves a (kinematic) body there during the next step, carrying what it touches along.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The force in the body's own orientation.
    void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    // N m (Force) or N m s (Impulse); positive turns counter-clockwise.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    RigidbodySleepMode2D SleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    bool IsAwake() const;
    bool IsSleeping() const { return IsSimulated() && !IsAwake(); }
    void Sleep();
    void WakeUp();
    // Part of a world: enabled, on an active object, with a world present.
    bool IsSimulated() const;

    std::vector<Collider2D*> AttachedColliders() const { return colliders_; }
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(std::uint32_t layerMask = 0xFFFFFFFFu) const;

private:
    friend class Collider2D;
    friend class Joint2D;
    friend class PhysicsWorld;

    struct PendingMove {
        std::optional<Vector2> position;
        std::optional<float> rotation;
        Vector2 keptVelocity;
        float keptAngularVelocity = 0.f;
    };

    // The Box2D body, made on first need (a collider or joint may need it before OnEnable).
    b2Body* EnsureBody();
    b2Body* Body() const { return body_; }
    PhysicsWorld* World() const { return world_; }
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Attach(Joint2D& joint) { joints_.push_back(&joint); }
    void Detach(Joint2D& joint);
    void MarkMassDirty() { massDirty_ = true; }
    void ApplyMass() const;
    void FlushMass() const {
        if (massDirty_) ApplyMass();
    }
    // Teleports the body when game code moved the object since the last sync.
    void SyncFromTransform();
    // After a step: awake bodies move their objects.
    void WriteTransform();
    void PlaceTransform();
    void BeginStep(float step);
    void EndStep();
    int Depth() const;
    void ForgetWorld();
    void GatherColliders();
    // Bodies resting on this one notice when it goes.
    void WakeTouching() const;

    // Content
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.f;
    bool freezeRotation_ = false;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;

    // Kept while there is no Box2D body (before it is made, after the world went away).
    Vector2 velocity_;
    float angularVelocity_ = 0.f;
    std::optional<Vector2> customCenter_;
    std::optional<float> customInertia_;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;  // on this object or connected to this body
    mutable bool massDirty_ = true;
    bool removing_ = false;
    Vector2 syncedPosition_;
    float syncedRotation_ = 0.f;
    std::uint64_t syncedStamp_ = 0;  // transforms' change count when the pose was last synced
    int depth_ = 0;                  // parents above the object, as of the last write-back
    PendingMove move_;
};

}  // namespace rotavo::platform
