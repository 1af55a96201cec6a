/*
 * Keeps Box2D fixtures in step with a collider component. Attach picks a host, either the nearest
 * Rigidbody2D up the hierarchy or a static body of its own, and BuildFixtures turns the subclass's
 * Geometry into fixtures on it; Detach takes both away. Before a step, SyncBeforeStep compares the
 * transforms recorded in links_ with the present ones, then refreshes the outline or moves to
 * another host. Shape changes rebuild through the same path, while friction, bounciness and
 * density are written to the live fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeFactory.h"

namespace rotavo::platform {

namespace {

// Whether a touching contact of this collider passes the test with the collider on its other side.
template <class Test>
bool AnyTouching(const Collider2D& self, const b2Body* host, Test&& test) {
    if (!host) return false;
    for (const b2ContactEdge* edge = host->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        // Box2D lists a contact once the bounding boxes overlap, so being listed does not mean
        // touching.
        if (!contact.IsTouching()) continue;
        const Collider2D* a = ColliderOf(contact.GetFixtureA());
        const Collider2D* b = ColliderOf(contact.GetFixtureB());
        // The list belongs to the whole body, so contacts of its other colliders are passed over.
        if (a != &self && b != &self) continue;
        if (test(a == &self ? *b : *a)) return true;
    }
    return false;
}

// Equal but for rounding: the body's pose goes through sines and cosines on every step.
bool SameMap(const Affine2D& x, const Affine2D& y) {
    auto near = [](float a, float b) {
        // The tolerance is absolute up to 1 and relative above: 1e-5 at 0.5, but 1e-3 at 100.
        return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::fabs(a));
    };
    return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) &&
           near(x.tx, y.tx) && near(x.ty, y.ty);
}

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::Reflect(Fields& fields) {
    fields.Field("offset", offset_, Range::WORLD);
    fields.Field("isTrigger", isTrigger_);
    fields.Field("friction", friction_, Range::NON_NEGATIVE);
    fields.Field("bounciness", bounciness_, Range::RATIO);
    fields.Field("density", density_, Range{0.0, 1e6});
}

bool Collider2D::IsLive() const {
    return IsActiveAndEnabled() && !gameObject().IsBeingDestroyed();
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::OnDestroy() {
    Detach();
    if (world_) world_->ForgetIgnores(*this);
}

void Collider2D::OnTransformScaleChanged() {
    if (HostBody()) Refresh();
}

Rigidbody2D* Collider2D::NearestBody() const {
    // A body in the middle of its removal is passed over, so its colliders find the next one up or
    // become static.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody2D>(); body && !body->removing_)
            return body;
    return nullptr;
}

void Collider2D::Attach() {
    if (!world_) world_ = PhysicsWorld::Current();
    if (!world_ || !IsLive()) return;
    // Given on the first attach only. Detaching leaves it alone, so pairs keyed by serial still
    // mean this collider afterwards.
    if (serial_ == 0) serial_ = world_->NextColliderSerial();
    attachedBody_ = NearestBody();
    // If the body cannot be made ready, the collider falls back to a static body of its own.
    if (attachedBody_ && !attachedBody_->EnsureBody()) attachedBody_ = nullptr;
    if (attachedBody_) {
        attachedBody_->Attach(*this);
    } else {
        b2BodyDef def;
        Vector3 position = transform().Position();
        def.position.Set(position.x, position.y);
        def.angle = transform().Rotation() * DEG2RAD;
        staticBody_ = world_->Box2D().CreateBody(&def);
    }
    // Needs attachedBody_ settled, because the walk up the hierarchy stops there.
    links_ = CurrentLinks();
    linksStamp_ = Transform::LatestChange();
    layer_ = gameObject().Layer();
    BuildFixtures(false);
    world_->Add(*this);
}

void Collider2D::Detach() {
    if (!world_) return;
    // Has to come first: the contacts it walks disappear with the fixtures.
    WakeTouching();
    if (b2Body* host = HostBody())
        for (b2Fixture* fixture : fixtures_) host->DestroyFixture(fixture);
    fixtures_.clear();
    if (staticBody_) world_->Box2D().DestroyBody(staticBody_);
    staticBody_ = nullptr;
    if (attachedBody_) attachedBody_->Detach(*this);
    attachedBody_ = nullptr;
    links_.clear();
    linksStamp_ = 0;
    world_->Remove(*this);
}

void Collider2D::Reattach() {
    Detach();
    Attach();
}

// Unlike Detach, this makes no call on the body. world_ stays set, so a later Attach can build
// again.
void Collider2D::DropFixtures() {
    // The body is about to go and takes the fixtures with it.
    fixtures_.clear();
    attachedBody_ = nullptr;
    links_.clear();
    linksStamp_ = 0;
    if (world_) world_->Remove(*this);
}

void Collider2D::ForgetWorld() {
    // Only pointers are cleared, with no Box2D call; the next Attach looks up the current world
    // afresh.
    world_ = nullptr;
    attachedBody_ = nullptr;
    staticBody_ = nullptr;
    fixtures_.clear();
    links_.clear();
    linksStamp_ = 0;
}

b2Body* Collider2D::HostBody() const {
    return attachedBody_ ? attachedBody_->Body() : staticBody_;
}

std::vector<Collider2D::Link> Collider2D::CurrentLinks() const {
    std::vector<Link> links;
    const Transform* stop = attachedBody_ ? &attachedBody_->transform() : nullptr;
    // A collider two levels below its body records two links, its own and its parent's. The body's
    // transform is left out because the fixtures live in its frame.
    for (const Transform* t = &transform(); t && t != stop; t = t->Parent())
        links.push_back({t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
    return links;
}

bool Collider2D::LinksChanged() const {
    const Transform* stop = attachedBody_ ? &attachedBody_->transform() : nullptr;
    size_t i = 0;
    for (const Transform* t = &transform(); t && t != stop; t = t->Parent(), ++i) {
        if (i >= links_.size()) return true;
        const Link& link = links_[i];
        if (link.transform != t || link.position != t->LocalPosition() ||
            link.rotation != t->LocalRotation() || link.scale != t->LocalScale())
            return true;
    }
    // Catches a path that became shorter, such as when a parent in between was taken out and the
    // remaining links still match.
    return i != links_.size();
}

void Collider2D::SyncBeforeStep() {
    // Checked ahead of the early returns, since a layer change moves no transform.
    if (gameObject().Layer() != layer_) ApplyFilter();
    // On its body's own object a collider moves with the body; nothing else to check.
    if (attachedBody_ && &attachedBody_->gameObject() == &gameObject()) return;
    const Transform* body = attachedBody_ ? &attachedBody_->transform() : nullptr;
    if (!transform().ChangedSince(linksStamp_, body)) return;
    // The stamp advances even if the links prove unchanged, which spares the next step the same
    // comparison.
    linksStamp_ = Transform::LatestChange();
    if (!LinksChanged()) return;
    if (NearestBody() != attachedBody_)
        Reattach();
    else
        Refresh();
}

void Collider2D::Refresh() {
    if (staticBody_) {
        // Needed here because a plain move leaves the map to the body unchanged, and BuildFixtures
        // with its own waking is then skipped.
        WakeTouching();
        Vector3 position = transform().Position();
        staticBody_->SetTransform(b2Vec2(position.x, position.y), transform().Rotation() * DEG2RAD);
    }
    links_ = CurrentLinks();
    linksStamp_ = Transform::LatestChange();
    // Scale is set every frame by some (the winch's rope pieces); unchanged, nothing is rebuilt.
    if (!SameMap(ToBody(), builtToBody_)) BuildFixtures(true);
}

Affine2D Collider2D::ToBody() const {
    // A static collider is its own host, so position and rotation cancel out: an object without a
    // parent at scale (2, 3) maps (1, 1) to (2, 3) wherever it stands.
    const Transform& hostObject = attachedBody_ ? attachedBody_->transform() : transform();
    return WorldToBody(PoseOf(hostObject)) * transform().LocalToWorld();
}

void Collider2D::WakeTouching() const {
    const b2Body* host = HostBody();
    if (!host) return;
    for (const b2ContactEdge* edge = host->GetContactList(); edge; edge = edge->next) {
        const b2Contact& contact = *edge->contact;
        // Touching is not required: a contact whose boxes merely overlap wakes the other body too.
        if (ColliderOf(contact.GetFixtureA()) == this || ColliderOf(contact.GetFixtureB()) == this)
            edge->other->SetAwake(true);
    }
}

void Collider2D::BuildFixtures(bool reshapeInPlace) {
    b2Body* host = HostBody();
    if (!host) return;
    Affine2D toBody = ToBody();
    // Recorded even if no shape comes out, so Refresh does not retry the same map.
    builtToBody_ = toBody;
    std::string problem;
    std::vector<ColliderShape> shapes = ShapeFactory::Build(Geometry(), toBody, problem);
    // The same problem is logged once, however often the outline is rebuilt; it is logged again
    // only after it was gone or another took its place.
    if (problem != lastProblem_ && !problem.empty())
        Logger::Warning(gameObject().Name() + ": " + ComponentRegistry::NameOf(*this) + ": " +
                        problem);
    lastProblem_ = problem;

    WakeTouching();
    // An outline that now splits into 3 parts where 2 fixtures exist cannot be reshaped and is
    // built anew.
    bool fits = reshapeInPlace && shapes.size() == fixtures_.size();
    for (size_t i = 0; fits && i < shapes.size(); ++i)
        fits = ShapeFactory::Fits(*fixtures_[i], shapes[i]);
    if (fits) {
        // Same parts, new sizes: contacts carry on instead of ending and beginning again.
        for (size_t i = 0; i < shapes.size(); ++i) ShapeFactory::Reshape(*fixtures_[i], shapes[i]);
        host->SetTransform(host->GetPosition(), host->GetAngle());  // refreshes the broad phase
    } else {
        for (b2Fixture* fixture : fixtures_) host->DestroyFixture(fixture);
        fixtures_.clear();
        // Working space for Prepare. CreateFixture clones the shape, so nothing here has to
        // outlive the loop.
        b2ChainShape chain;
        for (const ColliderShape& shape : shapes) {
            b2FixtureDef def;
            def.shape = &ShapeFactory::Prepare(shape, chain);
            def.friction = friction_;
            def.restitution = bounciness_;
            def.density = density_;
            def.isSensor = isTrigger_;
            // ColliderOf turns this back into the collider, which the contact and filter code rely
            // on.
            def.userData.pointer = reinterpret_cast<uintptr_t>(this);
            fixtures_.push_back(host->CreateFixture(&def));
        }
    }
    host->SetAwake(true);
    if (attachedBody_) attachedBody_->MarkMassDirty();
}

void Collider2D::ApplyFilter() {
    // Recorded first, so SyncBeforeStep sees the change as handled; Refilter makes Box2D consult
    // the contact filter again.
    layer_ = gameObject().Layer();
    for (b2Fixture* fixture : fixtures_) fixture->Refilter();
}

void Collider2D::Rebuild() {
    // Without a host nothing is lost: the next Attach reads the new values through Geometry.
    if (HostBody()) BuildFixtures(true);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // New fixtures: the old contacts end and the new kind begins, each with its callbacks.
    if (HostBody()) BuildFixtures(false);
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* fixture : fixtures_) fixture->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* fixture : fixtures_) fixture->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* fixture : fixtures_) fixture->SetDensity(density);
    // Box2D does not recompute a body's mass when a fixture's density changes, hence the mark.
    if (attachedBody_) attachedBody_->MarkMassDirty();
}

bool Collider2D::IsSimulated() const {
    b2Body* host = HostBody();
    // A collider whose geometry gave no shapes has a host but no fixtures, and does not count.
    return host && host->IsEnabled() && !fixtures_.empty();
}

Bounds2D Collider2D::Bounds() const {
    if (fixtures_.empty()) return {transform().Position().XY(), {}};
    const b2Transform& pose = HostBody()->GetTransform();
    constexpr float BIG = std::numeric_limits<float>::max();
    // Starts inside out, so the first box replaces both corners.
    Vector2 lo{BIG, BIG}, hi{-BIG, -BIG};
    for (const b2Fixture* fixture : fixtures_) {
        const b2Shape& shape = *fixture->GetShape();
        // Box2D pads polygons and lines with a thin skin; bounds describe the outline itself.
        float skin = shape.GetType() == b2Shape::e_circle ? 0.f : shape.m_radius;
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB box;
            shape.ComputeAABB(&box, pose, child);
            // A polygon from 0 to 2 with a skin of 0.01 is reported as -0.01 to 2.01; this
            // restores 0 and 2.
            lo = {std::min(lo.x, box.lowerBound.x + skin), std::min(lo.y, box.lowerBound.y + skin)};
            hi = {std::max(hi.x, box.upperBound.x - skin), std::max(hi.y, box.upperBound.y - skin)};
        }
    }
    return Bounds2D::FromMinMax(lo, hi);
}

// Lines have no inside in Box2D, so a chain collider answers false for any point.
bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    for (const b2Fixture* fixture : fixtures_)
        if (fixture->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return AnyTouching(*this, HostBody(), [&](const Collider2D& c) { return &c == &other; });
}

bool Collider2D::IsTouchingLayers(std::uint32_t layerMask) const {
    return AnyTouching(*this, HostBody(), [&](const Collider2D& c) {
        // Bit n stands for layer n: mask 8 shifted right by 3 leaves 1, so it accepts layer 3.
        return ((layerMask >> c.gameObject().Layer()) & 1u) != 0;
    });
}

std::vector<Collider2D*> Collider2D::OverlapColliders(std::uint32_t layerMask) const {
    return Physics2D::OverlapWith(*this, layerMask);
}

}  // namespace rotavo::platform
