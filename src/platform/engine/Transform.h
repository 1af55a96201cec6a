#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace rotavo::platform {

class GameObject;

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
    static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale);
};

// Position, rotation about the view axis (degrees, counter-clockwise) and scale of an object,
// relative to its parent. A negative scale mirrors. World values are cached and recomputed only
// after something up the chain moved.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    std::weak_ptr<const void> LifeToken() const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // Product of the scales up the chain; the sign of x * y tells whether the object is mirrored.
    Vector3 LossyScale() const;

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformDirection(Vector2 local) const;  // rotation only
    Vector2 TransformVector(Vector2 local) const;     // rotation and scale
    Vector2 Right() const { return TransformDirection({1.f, 0.f}); }
    Vector2 Up() const { return TransformDirection({0.f, 1.f}); }
    const Affine2D& LocalToWorld() const;

    // Every write of a local value or of the parent takes a fresh stamp from one process-wide
    // count, so a system that keeps its own copy of poses (physics) can tell cheaply whether
    // anything moved since it last looked, without comparing values.
    static std::uint64_t LatestChange() { return latestChange_; }
    std::uint64_t LastChange() const { return lastChange_; }
    // Whether this transform or a parent up to (not including) `above` changed after `stamp`.
    bool ChangedSince(std::uint64_t stamp, const Transform* above = nullptr) const {
        for (const Transform* t = this; t && t != above; t = t->parent_)
            if (t->lastChange_ > stamp) return true;
        return false;
    }

    Transform* Parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Child by name or by a slash-separated path of names ("Dialog/RawImage/Screenshot").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

private:
    void Invalidate();
    void MarkChanged() { lastChange_ = ++latestChange_; }
    void Recompute() const;

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    float localRotation_ = 0.f;
    Vector3 localScale_{1.f, 1.f, 1.f};

    static inline std::uint64_t latestChange_ = 0;
    std::uint64_t lastChange_ = ++latestChange_;
    mutable bool dirty_ = true;
    mutable Affine2D world_;
    mutable float worldRotation_ = 0.f;
    mutable float worldZ_ = 0.f;
    mutable Vector3 lossyScale_{1.f, 1.f, 1.f};
};

}  // namespace rotavo::platform
