/*
 * Couples a game object to a Box2D body that is made on first need and recreated from stored
 * settings if none exists. Setters store their value and pass it on when there is a body; mass
 * changes only raise a flag, and whatever depends on the mass flushes it first. Poses travel both
 * ways: SyncFromTransform carries game code's moves to the body, PlaceTransform carries the body's
 * pose back, and the synced pose and stamp tell the two apart. BeginStep and EndStep must enclose
 * a world step for pending moves to work. Box2D works in radians, so angles are converted on the
 * way in and out.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace rotavo::platform {

namespace {

// Unity's bounds on mass: a body never becomes weightless or immovable by accident.
constexpr float MIN_MASS = 0.0001f;
constexpr float MAX_MASS = 1000000.f;

b2BodyType Box2DType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The colliders below an object that belong to its body: down to children with bodies of their own.
void CollectColliders(GameObject& object, bool isOwner, std::vector<Collider2D*>& out) {
    // An inactive object ends the walk for its whole branch, children included.
    if (!object.ActiveInHierarchy()) return;
    // The starting object carries the body itself, so only objects below it are tested for another
    // one.
    if (!isOwner && object.GetComponent<Rigidbody2D>()) return;
    for (Collider2D* collider : object.GetComponents<Collider2D>()) out.push_back(collider);
    for (Transform* child : object.transform().Children())
        CollectColliders(child->gameObject(), false, out);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::Reflect(Fields& fields) {
    fields.Field("bodyType", bodyType_);
    fields.Field("mass", mass_, Range::MASS);
    fields.Field("useAutoMass", useAutoMass_);
    fields.Field("drag", drag_, Range::NON_NEGATIVE);
    fields.Field("angularDrag", angularDrag_, Range::NON_NEGATIVE);
    fields.Field("gravityScale", gravityScale_);
    fields.Field("freezeRotation", freezeRotation_);
    fields.Field("sleepMode", sleepMode_);
    fields.Field("collisionDetection", collisionDetection_);
    fields.Property("Mass", [this] { return Mass(); });
}

// Returns the existing body at once. Otherwise null means that the component or object is going
// away or that there is no current world, so callers must check.
b2Body* Rigidbody2D::EnsureBody() {
    if (body_) return body_;
    if (removing_ || gameObject().IsBeingDestroyed()) return nullptr;
    world_ = PhysicsWorld::Current();
    if (!world_) return nullptr;
    Vector3 position = transform().Position();
    b2BodyDef def;
    def.type = Box2DType(bodyType_);
    def.position.Set(position.x, position.y);
    def.angle = transform().Rotation() * DEG2RAD;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * DEG2RAD;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = collisionDetection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    // A collider or joint may need the body before this component's own OnEnable.
    def.enabled = Enabled() && gameObject().ActiveInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->Box2D().CreateBody(&def);
    // Recorded as already synced, so the first sync does not take the starting pose for a
    // teleport.
    syncedPosition_ = position.XY();
    syncedRotation_ = transform().Rotation();
    massDirty_ = true;
    world_->Add(*this);
    return body_;
}

// The body may already exist, made disabled for a collider or joint. The object may also have
// moved while it was out of the simulation, hence the sync before the colliders are gathered.
void Rigidbody2D::OnEnable() {
    if (!EnsureBody()) return;
    body_->SetEnabled(true);
    SyncFromTransform();
    GatherColliders();
}

void Rigidbody2D::GatherColliders() {
    std::vector<Collider2D*> found;
    CollectColliders(gameObject(), true, found);
    // Colliders already attached here are left alone; live ones held by another body, or by none,
    // are told to attach again.
    for (Collider2D* collider : found)
        if (collider->IsLive() && collider->attachedBody_ != this) collider->Reattach();
}

// Waking comes first, because disabling a Box2D body destroys its contacts and leaves the list
// empty. The body itself is kept, and with it the velocities.
void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Out of the simulation with everything it carries; velocities are kept for its return.
    WakeTouching();
    body_->SetEnabled(false);
}

// Box2D's contact list also holds pairs whose boxes overlap without touching, so close neighbours
// can be woken as well.
void Rigidbody2D::WakeTouching() const {
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}

void Rigidbody2D::OnDestroy() {
    // From here on EnsureBody makes no new body, even once body_ is null again.
    removing_ = true;
    if (!body_) return;
    WakeTouching();
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * RAD2DEG;
    // Detach erases from the member lists, so this loop and the next run over copies.
    std::vector<Joint2D*> joints = joints_;
    for (Joint2D* joint : joints) joint->OnBodyGone();
    // Colliders that stay find the next body up, or become static.
    std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* collider : colliders) {
        if (collider->IsLive())
            collider->Reattach();
        else
            collider->DropFixtures();
    }
    colliders_.clear();
    world_->Remove(*this);
    // Box2D destroys the fixtures and joints still on a body along with it, so the joints and
    // colliders are dealt with before this call.
    world_->Box2D().DestroyBody(body_);
    body_ = nullptr;
}

// Saves the velocities and drops the pointers without destroying anything in Box2D. A body made
// later by EnsureBody starts with these velocities.
void Rigidbody2D::ForgetWorld() {
    if (body_) {
        velocity_ = FromB2(body_->GetLinearVelocity());
        angularVelocity_ = body_->GetAngularVelocity() * RAD2DEG;
    }
    body_ = nullptr;
    world_ = nullptr;
    colliders_.clear();
    joints_.clear();
}

void Rigidbody2D::OnTransformScaleChanged() {
    // Joints elsewhere hold on to points in this object's scaled space.
    std::vector<Joint2D*> joints = joints_;
    for (Joint2D* joint : joints)
        if (&joint->gameObject() != &gameObject()) joint->RefreshAnchors();
}

// Attaching twice keeps a single entry, but the mass is marked again since the collider's shapes
// may differ.
void Rigidbody2D::Attach(Collider2D& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
    massDirty_ = true;
}

void Rigidbody2D::Detach(Collider2D& collider) {
    std::erase(colliders_, &collider);
    massDirty_ = true;
}

void Rigidbody2D::Detach(Joint2D& joint) {
    std::erase(joints_, &joint);
}

void Rigidbody2D::ApplyMass() const {
    // Cleared even if there is nothing to apply; EnsureBody and SetBodyType raise it again when a
    // body appears or changes type.
    massDirty_ = false;
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // What the colliders give: mass, centroid and inertia about the body's origin.
    float area = 0.f, inertia = 0.f;
    b2Vec2 centroid(0.f, 0.f);
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData part;
        f->GetMassData(&part);
        // Box2D's part.mass is density times area, so this sum is a mass despite its name.
        area += part.mass;
        centroid += part.mass * part.center;
        inertia += part.I;
    }
    if (area > 0.f) centroid *= 1.f / area;
    // Moves the inertia from the body's origin to the centroid by the parallel axis theorem.
    // Shapes of 2 kg with a central inertia of 0.5, set to 4 kg, give 0.5 * 4 / 2 = 1. With the
    // centre 1 m from the origin, SetMassData then gets 1 + 4 * 1 = 5, because it expects the
    // value about the origin.
    float centralInertia = inertia - area * b2Dot(centroid, centroid);
    // Automatic mass without shapes is zero here and is raised to the lower bound.
    float mass = std::clamp(useAutoMass_ ? area : mass_, MIN_MASS, MAX_MASS);
    b2MassData data;
    data.mass = mass;
    data.center = customCenter_ ? ToB2(*customCenter_) : centroid;
    // The shapes keep their share of the inertia whatever the mass is set to.
    float scaled = customInertia_ ? *customInertia_
                   : area > 0.f   ? centralInertia * mass / area
                                  : 0.f;
    // Without shapes there is nothing to turn: no inertia, wherever the centre is set.
    data.I = scaled > 0.f ? scaled + mass * b2Dot(data.center, data.center) : 0.f;
    body_->SetMassData(&data);
}

// Box2D recomputes the mass from the shapes when the type changes, so the chosen mass, centre and
// inertia have to be applied again.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(Box2DType(type));
    massDirty_ = true;
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Box2D reports zero mass for bodies that are not dynamic; the stored value is returned for those.
float Rigidbody2D::Mass() const {
    if (!body_ || body_->GetType() != b2_dynamicBody) return mass_;
    FlushMass();
    return body_->GetMass();
}

// Takes effect at the next flush, so several changes in a row cost one recomputation.
void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    massDirty_ = true;
}

void Rigidbody2D::SetUseAutoMass(bool automatic) {
    useAutoMass_ = automatic;
    massDirty_ = true;
}

Vector2 Rigidbody2D::CenterOfMass() const {
    if (!body_) return customCenter_.value_or(Vector2{});
    FlushMass();
    return FromB2(body_->GetLocalCenter());
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
    customCenter_ = local;
    massDirty_ = true;
}

void Rigidbody2D::ResetCenterOfMass() {
    customCenter_.reset();
    massDirty_ = true;
}

Vector2 Rigidbody2D::WorldCenterOfMass() const {
    if (!body_) return transform().Position().XY();
    FlushMass();
    return FromB2(body_->GetWorldCenter());
}

// Box2D gives the inertia about the body's origin; taking off mass times squared distance brings
// it back to the centre of mass.
float Rigidbody2D::Inertia() const {
    if (!body_) return 0.f;
    FlushMass();
    b2Vec2 c = body_->GetLocalCenter();
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

// Negative values become zero, and with zero inertia torques no longer turn the body.
void Rigidbody2D::SetInertia(float inertia) {
    customInertia_ = std::max(inertia, 0.f);
    massDirty_ = true;
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    massDirty_ = true;  // Box2D recomputes the mass from the shapes here
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    collisionDetection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

// While a body exists its own velocity is the true one, as velocity_ is not updated by the
// simulation.
Vector2 Rigidbody2D::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * RAD2DEG : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * DEG2RAD);
}

// The turning part depends on the distance from the centre of mass, so a pending mass change must
// be in place.
Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    if (!body_) return velocity_;
    FlushMass();
    return FromB2(body_->GetLinearVelocityFromWorldPoint(ToB2(worldPoint)));
}

Vector2 Rigidbody2D::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : transform().Position().XY();
}

float Rigidbody2D::Rotation() const {
    return body_ ? body_->GetAngle() * RAD2DEG : transform().Rotation();
}

// SetTransform does not wake a body, hence the explicit call. PlaceTransform moves the object
// along and records the pose, so the next sync sees no further move.
void Rigidbody2D::SetPosition(Vector2 position) {
    if (body_) {
        body_->SetTransform(ToB2(position), body_->GetAngle());
        body_->SetAwake(true);
        PlaceTransform();
    } else {
        transform().SetPosition({position.x, position.y, transform().Position().z});
    }
}

void Rigidbody2D::SetRotation(float degrees) {
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * DEG2RAD);
        body_->SetAwake(true);
        PlaceTransform();
    } else {
        transform().SetRotation(degrees);
    }
}

// Only stored until a step: a later call replaces an earlier one, and position and rotation wait
// independently.
void Rigidbody2D::MovePosition(Vector2 position) {
    move_.position = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    move_.rotation = degrees;
}

// Replaces the velocity with the one that covers the distance in one step: 0.5 m in 0.02 s needs
// 25 m/s. The turn is not shortened to the nearer way round, so going from 10 to 350 degrees turns
// 340 degrees counter-clockwise.
void Rigidbody2D::BeginStep(float step) {
    if (!body_ || (!move_.position && !move_.rotation)) return;
    move_.keptVelocity = FromB2(body_->GetLinearVelocity());
    move_.keptAngularVelocity = body_->GetAngularVelocity();
    if (move_.position)
        body_->SetLinearVelocity(ToB2((*move_.position - FromB2(body_->GetPosition())) / step));
    if (move_.rotation)
        body_->SetAngularVelocity((*move_.rotation * DEG2RAD - body_->GetAngle()) / step);
}

// Puts back the velocity from before the move, so the borrowed speed does not carry on. Only the
// parts that were replaced are restored; the angular one was kept in radians and needs no
// conversion.
void Rigidbody2D::EndStep() {
    if (!body_ || (!move_.position && !move_.rotation)) return;
    if (move_.position) body_->SetLinearVelocity(ToB2(move_.keptVelocity));
    if (move_.rotation) body_->SetAngularVelocity(move_.keptAngularVelocity);
    move_ = {};
}

// Without a body the force is lost, not kept for later.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    FlushMass();  // an impulse divides by the mass at once
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

// Turns the force by the body's angle and leaves the mass flush to AddForce.
void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
    if (body_) AddForce(FromB2(body_->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    FlushMass();  // the torque depends on where the centre of mass is
    if (mode == ForceMode2D::Force)
        body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    // An angular impulse is divided by the inertia at once, so that has to be current.
    FlushMass();
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

// StartAsleep matters only when EnsureBody makes the body; on an existing one it merely allows
// sleeping, as StartAwake does. Forbidding sleep also wakes the body.
void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSimulated() const {
    return body_ && body_->IsEnabled();
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
    for (Collider2D* collider : colliders_)
        if (collider->IsTouching(other)) return true;
    return false;
}

bool Rigidbody2D::IsTouchingLayers(std::uint32_t layerMask) const {
    for (Collider2D* collider : colliders_)
        if (collider->IsTouchingLayers(layerMask)) return true;
    return false;
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    const Transform& t = transform();
    // Most objects stand still or are moved by their bodies alone: nothing to read for them.
    if (!t.ChangedSince(syncedStamp_)) return;
    // Stored before the poses are compared, so an object whose change left its pose the same is
    // not read again until it next changes.
    syncedStamp_ = Transform::LatestChange();
    // A root object's local values are its world values: no need to have them worked out.
    Vector2 position = t.Parent() ? t.Position().XY() : t.LocalPosition().XY();
    float rotation = t.Parent() ? t.Rotation() : t.LocalRotation();
    // Exact comparison works because PlaceTransform saves the very values that the object then
    // holds.
    if (position == syncedPosition_ && rotation == syncedRotation_) return;
    body_->SetTransform(ToB2(position), rotation * DEG2RAD);
    body_->SetAwake(true);
    syncedPosition_ = position;
    syncedRotation_ = rotation;
}

// Sleeping, disabled and static bodies are not moved by the simulation, so their objects are left
// untouched and their transforms do not count as changed.
void Rigidbody2D::WriteTransform() {
    if (body_ && body_->IsEnabled() && body_->IsAwake() && body_->GetType() != b2_staticBody)
        PlaceTransform();
}

// Needs a body. The object's z is kept, since the simulation knows only x and y.
void Rigidbody2D::PlaceTransform() {
    Transform& t = transform();
    const b2Vec2& p = body_->GetPosition();
    float degrees = body_->GetAngle() * RAD2DEG;
    if (!t.Parent()) {
        t.SetLocalPosition({p.x, p.y, t.LocalPosition().z});
        t.SetLocalRotation(degrees);
        syncedPosition_ = FromB2(p);
        syncedRotation_ = degrees;
    } else {
        t.SetPosition({p.x, p.y, t.Position().z});
        t.SetRotation(degrees);
        // What the transform reads back, so that only game code's moves count as teleports.
        syncedPosition_ = t.Position().XY();
        syncedRotation_ = t.Rotation();
    }
    // Read after the writes above, so that they do not look like moves by game code at the next
    // sync.
    syncedStamp_ = Transform::LatestChange();
}

// A root object gives 0 and each parent adds one, so ordering by this value puts parents before
// their children.
int Rigidbody2D::Depth() const {
    int depth = 0;
    for (const Transform* t = transform().Parent(); t; t = t->Parent()) ++depth;
    return depth;
}

}  // namespace rotavo::platform
