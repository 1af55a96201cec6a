/*
 * Joins the hook to a body on contact and keeps that joint as the sign that something is held. The
 * timer runs from creation or the last release, and OnCollisionEnter2D checks it before making a
 * joint.
 */
#include "helicopter/WinchHead.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void WinchHead::Reflect(Fields& fields) {
    fields.Field("ignoredLayers", ignoredLayers);
}

void WinchHead::Awake() {
    ignoredMask =
        Layers::GetMask(ignoredLayers, "Winch hook \"" + gameObject().Name() + "\": ignoredLayers");
}

void WinchHead::Update() {
    stateTime += Time::DeltaTime();
}

void WinchHead::OnCollisionEnter2D(const Collision2D& collision) {
    Rigidbody2D* other = collision.rigidbody;
    // The delay keeps a body that was just dropped from being caught again at once. A contact that
    // begins during it is not remembered.
    if (joint || stateTime < GRAB_DELAY || !other) return;
    if (ignoredMask & (1u << collision.gameObject().Layer())) return;
    FixedJoint2D& hold = gameObject().AddComponent<FixedJoint2D>();
    hold.SetAutoConfigureConnectedAnchor(false);
    hold.SetConnectedBody(other);
    Vector2 size = collision.collider.Bounds().size;
    // A body of 3 by 1 is held at its first contact point, one of exactly 2 by 2 at its own
    // origin.
    bool large = size.x > LARGE_OBJECT_SIZE || size.y > LARGE_OBJECT_SIZE;
    hold.SetConnectedAnchor(
        large && !collision.contacts.empty()
            ? other->transform().InverseTransformPoint(collision.contacts[0].point).XY()
            : Vector2());
    hold.SetAnchor(HOLD_ANCHOR);
    joint = &hold;
}

void WinchHead::LetGo() {
    stateTime = 0.f;
    if (FixedJoint2D* hold = joint.Get()) Destroy(*hold);
    joint = nullptr;
}

}  // namespace rotavo
