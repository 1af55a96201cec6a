#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/ContentReport.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"

namespace rotavo::platform {

// The physics settings, in one place: gravity, solver iterations, how queries treat triggers and
// which layers collide. Content keeps them in "settings/physics.json".
struct PhysicsSettings {
    static constexpr std::string_view FILE = "settings/physics.json";

    Vector2 gravity{0.f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    // Ray casts and overlap queries report trigger colliders.
    bool queriesHitTriggers = true;
    // A ray that starts inside a collider hits it at its origin.
    bool queriesStartInColliders = true;
    // Bit b of collisionMasks[a] is set when layer a collides with layer b (kept symmetric).
    std::array<std::uint32_t, Layers::COUNT> collisionMasks = AllCollide();

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    // Reads the settings from JSON; every problem goes to the report with the file and the JSON
    // path, and the value in question keeps its default. Layer names must be loaded first.
    static PhysicsSettings Parse(std::string_view json, const std::string& file,
                                 ContentReport& report);
    // Reads content/settings/physics.json; problems are added to the report, or logged.
    static PhysicsSettings LoadFromContent(ContentReport* report = nullptr);

private:
    static std::array<std::uint32_t, Layers::COUNT> AllCollide();
};

}  // namespace rotavo::platform
