#pragma once

// Inside the physics layer only: conversions between our types and Box2D's.

#include <box2d/box2d.h>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace rotavo::platform {

class Collider2D;

// The collider a fixture belongs to (Box2D only hands out user data from mutable fixtures).
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The map from world space into a body's own (unscaled) frame.
inline Affine2D WorldToBody(const b2Transform& body) {
    float cs = body.q.c, sn = body.q.s;
    Affine2D inverse{cs, -sn, sn, cs, 0.f, 0.f};
    inverse.tx = -(cs * body.p.x + sn * body.p.y);
    inverse.ty = -(-sn * body.p.x + cs * body.p.y);
    return inverse;
}

// Maps points of an object's own space (scale and mirroring included) into a body's frame.
inline Affine2D ObjectToBody(const Transform& object, const b2Transform& body) {
    return WorldToBody(body) * object.LocalToWorld();
}

// The pose a body takes from its object: world position and rotation, no scale.
inline b2Transform PoseOf(const Transform& object) {
    Vector3 p = object.Position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(object.Rotation() * DEG2RAD));
}

}  // namespace rotavo::platform
