/*
 * Owns the Box2D world and runs each fixed step around it. Bodies, colliders and joints are listed
 * here by plain pointer; a step pushes their transforms in, simulates, writes poses back, breaks
 * overloaded joints and then dispatches contacts. Settings are kept here as well, so changes to
 * gravity or layers update both the stored copy and the objects they affect.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo::platform {

namespace {
// Live worlds, newest last; the newest is the current one.
std::vector<PhysicsWorld*>& liveWorlds() {
    // The list does not own the worlds; the constructor adds each one and the destructor takes it
    // out.
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(PhysicsSettings::LoadFromContent()) {}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : settings_(settings),
      world_(std::make_unique<b2World>(ToB2(settings_.gravity))),
      contacts_(std::make_unique<ContactTracker>()),
      filter_(std::make_unique<CollisionFilter>(settings_)) {
    // Box2D keeps only raw pointers to the listener and filter, so both must live as long as the
    // world can call them.
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(filter_.get());
    // A default body definition makes a static body at the origin.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    liveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (objects of a scene that is never unloaded): they keep
    // their settings and stop simulating.
    for (Joint2D* joint : joints_) joint->ForgetWorld();
    // These loops walk the live lists, so ForgetWorld must not call Remove, which would erase from
    // the list being walked.
    for (Collider2D* collider : colliders_) collider->ForgetWorld();
    for (Rigidbody2D* body : bodies_) body->ForgetWorld();
    world_->SetContactListener(nullptr);
    // Erased by value because worlds may end in any order. If this was the newest, the one before
    // it becomes current again.
    std::erase(liveWorlds(), this);
}

PhysicsWorld* PhysicsWorld::Current() {
    return liveWorlds().empty() ? nullptr : liveWorlds().back();
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}
void PhysicsWorld::Remove(Collider2D& collider) {
    std::erase(colliders_, &collider);
}
void PhysicsWorld::Remove(Joint2D& joint) {
    std::erase(joints_, &joint);
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(ToB2(gravity));
    // Bodies asleep on a shelf would otherwise ignore the change until something touches them.
    for (Rigidbody2D* body : bodies_) body->WakeUp();
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    settings_.SetLayersCollide(a, b, collide);
    for (Collider2D* collider : colliders_) {
        int layer = collider->gameObject().Layer();
        // Only these two layers had their masks changed, so other colliders keep their filters.
        if (layer == a || layer == b) collider->ApplyFilter();
    }
}

void PhysicsWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (a.Serial() == 0 || b.Serial() == 0) return;  // never simulated: nothing to remember
    filter_->SetIgnored(a.Serial(), b.Serial(), ignore);
    a.ApplyFilter();
    b.ApplyFilter();
}

bool PhysicsWorld::IsCollisionIgnored(const Collider2D& a, const Collider2D& b) const {
    return filter_->IsIgnored(a.Serial(), b.Serial());
}

void PhysicsWorld::ForgetIgnores(const Collider2D& collider) {
    filter_->Forget(collider.Serial());
}

void PhysicsWorld::SyncTransforms() {
    // Index loop: a collider that finds a new home registers itself again.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncBeforeStep();
    // Bodies come after the colliders, so that FlushMass runs once all collider changes are in.
    for (Rigidbody2D* body : bodies_) {
        body->SyncFromTransform();
        body->FlushMass();
    }
}

// The order matters: Box2D must see moved objects before it steps, and contacts are dispatched
// last so that their receivers find transforms written back and overloaded joints already broken.
void PhysicsWorld::PhysicsStep() {
    const float step = Time::FIXED_DELTA_TIME;
    SyncTransforms();
    for (Rigidbody2D* body : bodies_) body->BeginStep(step);
    world_->Step(step, settings_.velocityIterations, settings_.positionIterations);
    for (Rigidbody2D* body : bodies_) body->EndStep();
    WriteBackTransforms();
    BreakOverloadedJoints();
    contacts_->Dispatch();
}

void PhysicsWorld::WriteBackTransforms() {
    // Parents first: a child's world pose is only right once its parent has been placed.
    for (Rigidbody2D* body : bodies_) body->depth_ = body->Depth();
    // Compares the depths stored just above, so sorting does not work them out again for each
    // comparison.
    auto shallower = [](const Rigidbody2D* a, const Rigidbody2D* b) {
        return a->depth_ < b->depth_;
    };
    // The hierarchy seldom changes between steps, so the check usually saves the sort. Depths 0,
    // 2, 1 become 0, 1, 2, and bodies of equal depth keep their order.
    if (!std::is_sorted(bodies_.begin(), bodies_.end(), shallower))
        std::stable_sort(bodies_.begin(), bodies_.end(), shallower);
    for (Rigidbody2D* body : bodies_) body->WriteTransform();
}

void PhysicsWorld::BreakOverloadedJoints() {
    // Joints are collected first and broken afterwards, because breaking one may change joints_
    // while the loop is still walking it.
    std::vector<Joint2D*> overloaded;
    for (Joint2D* joint : joints_) {
        if (joint->breakForce_ == Joint2D::UNBREAKABLE &&
            joint->breakTorque_ == Joint2D::UNBREAKABLE)
            continue;
        // A load equal to the limit still holds: with a break force of 100, 100 stays and 101
        // breaks. Torque is signed, hence the absolute value.
        if (joint->ReactionForce().Length() > joint->breakForce_ ||
            std::fabs(joint->ReactionTorque()) > joint->breakTorque_)
            overloaded.push_back(joint);
    }
    for (Joint2D* joint : overloaded) joint->Break();
}

}  // namespace rotavo::platform
