/*
 * Keeps a tree of 2D poses in which each node stores local values and caches its world matrix,
 * rotation, z and scale. Setters write a local value, stamp the change and mark the subtree dirty;
 * world getters call Recompute, which refreshes the parents first and then the node. A clean node
 * therefore has no dirty ancestor, and Invalidate relies on that when it stops at a node already
 * dirty. World setters convert into the parent's space and then use the local setters.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace rotavo::platform {

// The right-hand map is applied first, so parent * local takes a child's point to world space.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = Determinant();
    // A collapsed map, such as a scale of 0, has no inverse; identity is returned, so SetPosition
    // below it stores the world x and y as local ones.
    if (std::fabs(det) < 1e-12f) return {};
    float inv = 1.f / det;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0.f, 0.f};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2D Affine2D::TRS(Vector2 translation, float degrees, Vector2 scale) {
    float rad = degrees * DEG2RAD;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

std::weak_ptr<const void> Transform::LifeToken() const {
    return owner_.LifeToken();
}

void Transform::Invalidate() {
    if (dirty_) return;  // a dirty node's whole subtree is dirty already
    dirty_ = true;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Affine2D local = Affine2D::TRS(localPosition_.XY(), localRotation_, localScale_.XY());
    if (parent_) {
        const Affine2D& parentWorld = parent_->LocalToWorld();
        world_ = parentWorld * local;
        Vector3 parentScale = parent_->lossyScale_;
        // Mirroring flips the sense of rotation for everything below it.
        float sense = parentScale.x * parentScale.y < 0.f ? -1.f : 1.f;
        // Rotation and scale are carried beside the matrix because a turned child under an uneven
        // scale is sheared, and a sheared matrix no longer splits into the two. Under a mirrored
        // parent at 30 degrees, a local 20 gives 10.
        worldRotation_ = parent_->worldRotation_ + sense * localRotation_;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        lossyScale_ = {parentScale.x * localScale_.x, parentScale.y * localScale_.y,
                       parentScale.z * localScale_.z};
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldZ_ = localPosition_.z;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

const Affine2D& Transform::LocalToWorld() const {
    Recompute();
    return world_;
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkChanged();
    Invalidate();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkChanged();
    Invalidate();
    owner_.NotifyTransformScaled();
}

Vector3 Transform::Position() const {
    Recompute();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vector3 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    Vector2 local = parent_->LocalToWorld().Inverse().Apply(position.XY());
    parent_->Recompute();
    // Depth is a plain offset that ignores the parent's scale: z 7 under a parent at 5 is stored
    // as 2.
    SetLocalPosition({local.x, local.y, position.z - parent_->worldZ_});
}

float Transform::Rotation() const {
    Recompute();
    return worldRotation_;
}

void Transform::SetRotation(float degrees) {
    if (!parent_) {
        SetLocalRotation(degrees);
        return;
    }
    parent_->Recompute();
    float sense = parent_->lossyScale_.x * parent_->lossyScale_.y < 0.f ? -1.f : 1.f;
    // Solves Recompute's sum for the local angle: under a mirrored parent at 30 degrees, a wanted
    // 50 is stored as -20, and 30 - (-20) gives 50 again.
    SetLocalRotation(sense * (degrees - parent_->worldRotation_));
}

Vector3 Transform::LossyScale() const {
    Recompute();
    return lossyScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Recompute();
    Vector2 p = world_.Apply(local.XY());
    return {p.x, p.y, worldZ_ + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Recompute();
    Vector2 p = world_.Inverse().Apply(world.XY());
    return {p.x, p.y, world.z - worldZ_};
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    float rad = Rotation() * DEG2RAD;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

Vector2 Transform::TransformVector(Vector2 local) const {
    return LocalToWorld().ApplyVector(local);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent inside this subtree is refused, as it would close a loop and make the walks up the
    // chain endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Read while the old parent is still linked, since the world values come from its chain.
    Vector3 position = Position();
    float rotation = Rotation();
    Vector3 scale = LossyScale();
    Transform* oldParent = parent_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkChanged();
    dirty_ = false;  // force the invalidation to reach the whole subtree
    Invalidate();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3{1.f, 1.f, 1.f};
        // A world scale of 3 under a parent scale of 2 becomes 1.5; under a parent scale near 0
        // the world value is kept as the local one.
        auto divide = [](float v, float by) { return std::fabs(by) < 1e-12f ? v : v / by; };
        localScale_ = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                       divide(scale.z, parentScale.z)};
        Invalidate();
    }
    owner_.NotifyParentChanged(oldParent);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// Goes down one name per segment without backtracking: of two children with the same name only the
// first is searched. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this node, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the removal: with three siblings an index of 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

}  // namespace rotavo::platform
