#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo::platform {

class Collider2D;
class Rigidbody2D;
class Transform;

// Where a ray or line met a collider. Converts to false when it met nothing.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;        // of the surface hit, facing the ray
    float distance = 0.f;  // from the origin
    float fraction = 0.f;  // of the way along the ray's length

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const;  // the hit collider's body, or null
    Transform* transform() const;
};

// Queries and settings of the current physics world. Layer masks pick the colliders by their
// object's layer. Casts report hits nearest first; overlap queries report colliders in the order
// the world met them (oldest first). Queries see the world as the last step left it; call
// SyncTransforms() first to include objects moved since. Without a world nothing is found.
class Physics2D {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Every layer except "Ignore Raycast".
    static constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << IGNORE_RAYCAST_LAYER);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();
    // Rays longer than this are cut to it; levels are far smaller.
    static constexpr float MAX_RAY_DISTANCE = 10000.f;

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = INFINITE_DISTANCE,
                                std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = INFINITE_DISTANCE,
                                                std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                                 std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);

    static Collider2D* OverlapCircle(Vector2 center, float radius,
                                     std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<Collider2D*> OverlapCircleAll(
        Vector2 center, float radius, std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    // A box of the given size, turned by angle degrees about its centre.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                  std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static Collider2D* OverlapPoint(Vector2 point,
                                    std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static std::vector<Collider2D*> OverlapPointAll(
        Vector2 point, std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);

    static Vector2 Gravity();
    static void SetGravity(Vector2 gravity);
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    // Every collider attached to one body against every collider attached to the other, as
    // they are attached now.
    static void IgnoreCollision(const Rigidbody2D& a, const Rigidbody2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SyncTransforms();

private:
    friend class Collider2D;

    static std::vector<Collider2D*> OverlapWith(const Collider2D& collider,
                                                std::uint32_t layerMask);
};

}  // namespace rotavo::platform
