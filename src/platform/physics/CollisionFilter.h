#pragma once

// Inside the physics layer only: decides which pairs of colliders may touch.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

namespace rotavo::platform {

struct PhysicsSettings;

// The layer matrix of the settings, and pairs of colliders set to ignore each other.
class CollisionFilter final : public b2ContactFilter {
public:
    explicit CollisionFilter(const PhysicsSettings& settings) : settings_(settings) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    void SetIgnored(std::uint32_t a, std::uint32_t b, bool ignore);
    bool IsIgnored(std::uint32_t a, std::uint32_t b) const;
    void Forget(std::uint32_t serial);

private:
    const PhysicsSettings& settings_;
    // Collider serial -> serials it ignores (kept both ways).
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> ignored_;
};

}  // namespace rotavo::platform
