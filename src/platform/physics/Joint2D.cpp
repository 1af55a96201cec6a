/*
 * Manages the life of a joint between two bodies, leaving the concrete Box2D definition to the
 * subclass. Create asks ComputeFrames for the bodies and anchors, passes them to CreateJoint, then
 * registers the joint with both bodies and the world; Release undoes this. The placed_ flag
 * decides whether the connected anchor and reference angle are measured anew or carried over, so
 * it must be cleared before a rebuild that should measure again.
 */
#include "platform/physics/Joint2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/JointBreakReceiver.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::platform {

Joint2D::~Joint2D() = default;

void Joint2D::Reflect(Fields& fields) {
    fields.Field("connectedBody", connectedBody_);
    fields.Field("anchor", anchor_, Range::WORLD);
    fields.Field("connectedAnchor", connectedAnchor_, Range::WORLD);
    fields.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    fields.Field("enableCollision", enableCollision_);
    fields.Field("breakForce", breakForce_, Range::NON_NEGATIVE);
    fields.Field("breakTorque", breakTorque_, Range::NON_NEGATIVE);
}

Rigidbody2D* Joint2D::AttachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

// Each enabling measures the placement from where the objects stand now, not from where they stood
// before being disabled.
void Joint2D::OnEnable() {
    placed_ = false;
    Create();
}

void Joint2D::OnDisable() {
    Release();
}

void Joint2D::OnDestroy() {
    Release();
}

void Joint2D::OnTransformScaleChanged() {
    RefreshAnchors();
}

void Joint2D::LocalAnchors(Vector2& own, Vector2& connected) const {
    // From the objects' poses rather than the bodies': a move the bodies have not seen yet
    // must not count as a change of anchor.
    Rigidbody2D* other = connectedBody_.Get();
    Vector2 worldAnchor = transform().TransformPoint(anchor_).XY();
    Vector2 worldConnected =
        other ? other->transform().TransformPoint(connectedAnchor_).XY() : connectedAnchor_;
    // A body's frame has no scale, so the scale ends up in the anchor: (1, 0) on an object scaled
    // by 2 becomes (2, 0).
    own = WorldToBody(PoseOf(transform())).Apply(worldAnchor);
    connected =
        other ? WorldToBody(PoseOf(other->transform())).Apply(worldConnected) : worldConnected;
}

void Joint2D::RefreshAnchors() {
    if (!joint_) return;
    Vector2 own, connected;
    LocalAnchors(own, connected);
    auto same = [](Vector2 a, Vector2 b) {
        // The tolerance is 1e-5 up to length 1 and grows with it beyond, to 1e-3 at length 100, so
        // that float rounding far out does not cause rebuilds.
        return Vector2::Distance(a, b) <= 1e-5f * std::max(1.f, a.Length());
    };
    // Scale is set every frame by some (the winch's rope pieces); unchanged, nothing is rebuilt.
    if (!same(own, builtOwnAnchor_) || !same(connected, builtConnectedAnchor_)) Rebuild();
}

bool Joint2D::ComputeFrames(JointFrames& frames) {
    Rigidbody2D* own = AttachedRigidbody();
    if (!own) {
        if (PhysicsWorld::Current())
            Logger::Warning(gameObject().Name() + ": " + ComponentRegistry::NameOf(*this) +
                            " needs a Rigidbody2D on the same object");
        return false;
    }
    Rigidbody2D* other = connectedBody_.Get();
    if (other == own) {
        Logger::Warning(gameObject().Name() + ": " + ComponentRegistry::NameOf(*this) +
                        " is connected to its own body");
        return false;
    }
    b2Body* ownBody = own->EnsureBody();
    if (!ownBody) return false;
    // The world is needed before the other body is known, since its ground stands in when nothing
    // is connected.
    world_ = own->World();
    b2Body* otherBody = other ? other->EnsureBody() : &world_->Ground();
    if (!otherBody) return false;
    // Game code may have just moved or turned them (a person aligning to a rung).
    own->SyncFromTransform();
    if (other) other->SyncFromTransform();

    // Taken before placed_ is set below; DistanceDef reads it later to decide whether to measure
    // the distance.
    frames.placing = !placed_;
    if (!placed_) {
        Vector2 worldAnchor = transform().TransformPoint(anchor_).XY();
        if (autoConfigureConnectedAnchor_)
            connectedAnchor_ =
                other ? other->transform().InverseTransformPoint(worldAnchor).XY() : worldAnchor;
        // Own minus connected, as Box2D defines it: 1.2 and 0.5 radians give 0.7. Later rebuilds
        // reuse this value, so a body that has turned since is still held to the original angle.
        referenceAngle_ = ownBody->GetAngle() - otherBody->GetAngle();
        placed_ = true;
    }
    frames.own = ownBody;
    frames.connected = otherBody;
    LocalAnchors(frames.ownAnchor, frames.connectedAnchor);
    // RefreshAnchors compares against these to tell whether a change of scale moved anything.
    builtOwnAnchor_ = frames.ownAnchor;
    builtConnectedAnchor_ = frames.connectedAnchor;
    frames.referenceAngle = referenceAngle_;
    return true;
}

// Must run outside the world step, as Box2D makes no joints while its world is locked. The user
// data leads from the Box2D joint back to this component.
b2Joint* Joint2D::Make(b2JointDef& def, b2Body* bodyA, b2Body* bodyB) {
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.collideConnected = enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    return world_->Box2D().CreateJoint(&def);
}

b2DistanceJointDef Joint2D::DistanceDef(const JointFrames& frames, bool autoConfigureDistance,
                                        float& distance) {
    b2DistanceJointDef def;
    def.localAnchorA = ToB2(frames.connectedAnchor);
    def.localAnchorB = ToB2(frames.ownAnchor);
    // Writes the measured length back to the caller's field, so a later rebuild, which is not
    // placing, keeps it: anchors at (0, 0) and (3, 4) store 5.
    if (frames.placing && autoConfigureDistance)
        distance = b2Distance(frames.connected->GetWorldPoint(def.localAnchorA),
                              frames.own->GetWorldPoint(def.localAnchorB));
    def.length = distance;
    return def;
}

void Joint2D::Create() {
    if (joint_ || broken_ || !IsActiveAndEnabled() || gameObject().IsBeingDestroyed()) return;
    JointFrames frames{};
    if (!ComputeFrames(frames)) return;
    joint_ = CreateJoint(frames);
    ownBody_ = AttachedRigidbody();
    ownBody_->Attach(*this);
    // Remembered apart from connectedBody_, because SetConnectedBody replaces that before Release,
    // which must still detach from the old body.
    connectedHolder_ = connectedBody_.Get();
    if (connectedHolder_) connectedHolder_->Attach(*this);
    world_->Add(*this);
    // Box2D does not wake bodies when a joint is made; sleeping ones would ignore it.
    frames.own->SetAwake(true);
    frames.connected->SetAwake(true);
}

// Does nothing without a joint, so disabling followed by destruction is harmless.
void Joint2D::Release() {
    if (!joint_) return;
    world_->Box2D().DestroyJoint(joint_);
    joint_ = nullptr;
    world_->Remove(*this);
    ownBody_->Detach(*this);
    if (connectedHolder_) connectedHolder_->Detach(*this);
    ownBody_ = nullptr;
    connectedHolder_ = nullptr;
}

// Leaves placed_ alone: the reference angle and connected anchor survive unless the caller cleared
// it. Without a joint the new setting just waits for the next Create.
void Joint2D::Rebuild() {
    if (!joint_) return;
    Release();
    Create();
}

// Only drops the pointers, without destroying the Box2D joint or detaching; a later Release then
// returns at once.
void Joint2D::ForgetWorld() {
    world_ = nullptr;
    joint_ = nullptr;
    ownBody_ = nullptr;
    connectedHolder_ = nullptr;
}

void Joint2D::Break() {
    // Set first, so that Create refuses to make the joint again if a receiver re-enables the
    // component.
    broken_ = true;
    Release();
    GameObject& object = gameObject();
    const auto& components = object.Components();
    // Counted beforehand so that components a receiver adds are not told; indexing also survives
    // the growth of the list.
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        auto* receiver = dynamic_cast<JointBreakReceiver*>(components[i].get());
        if (receiver && components[i]->IsActiveAndEnabled()) receiver->OnJointBreak2D(*this);
    }
    if (!object.IsBeingDestroyed()) Destroy(*this);
}

void Joint2D::OnBodyGone() {
    Release();
    if (!gameObject().IsBeingDestroyed()) Destroy(*this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    placed_ = false;
    // Not Rebuild, which would do nothing without a joint: one that could not be made with the old
    // body gets its chance here.
    Release();
    Create();
}

void Joint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    placed_ = false;
    Rebuild();
}

// With automatic anchoring on, placing overwrites this value, so turn that off first to keep it.
void Joint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    placed_ = false;
    Rebuild();
}

// Read only when the joint is next placed; a live joint stays as it is.
void Joint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    autoConfigureConnectedAnchor_ = automatic;
}

void Joint2D::SetEnableCollision(bool collide) {
    enableCollision_ = collide;
    Rebuild();
}

Vector2 Joint2D::ReactionForce() const {
    // Box2D keeps impulses and multiplies them by the inverse step: an impulse of 2 over a step of
    // 0.02 s would read as 100 N.
    return joint_ ? FromB2(joint_->GetReactionForce(1.f / Time::FIXED_DELTA_TIME)) : Vector2{};
}

float Joint2D::ReactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(1.f / Time::FIXED_DELTA_TIME) : 0.f;
}

}  // namespace rotavo::platform
