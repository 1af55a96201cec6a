#pragma once

#include <span>

#include "platform/engine/Math.h"

namespace rotavo::platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point where two colliders touch. The normal points from the other collider towards the
// one receiving the callback.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.f;     // negative while they overlap
    float normalImpulse = 0.f;  // what the step pushed them apart with (N s)
    float tangentImpulse = 0.f;
};

// What a collision callback gets, from the receiving collider's point of view. Valid for the
// call only: keep a Ref to anything needed later.
struct Collision2D {
    Collider2D& collider;       // the other collider
    Collider2D& otherCollider;  // the receiving collider (the names follow Unity's)
    Rigidbody2D* rigidbody;     // the other collider's body, or null when it is static
    Rigidbody2D* otherRigidbody;
    // The receiving body's velocity relative to the other's at the moment of impact (enter) or
    // now (stay, exit). Its length is the relative speed of the two.
    Vector2 relativeVelocity;
    std::span<const ContactPoint2D> contacts;  // none on exit

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
    int ContactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace rotavo::platform
