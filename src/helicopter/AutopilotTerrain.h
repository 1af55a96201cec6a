#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Collider2D;
class GameObject;
}  // namespace platform

// The level as the built-in pilot sees it from above: the highest solid surface in columns
// along the strip, found by ray casts straight down. An overhang counts as solid down to the
// water, so a way over is always a way through; hazards stand taller than they are. Columns are
// cast the first time a question needs them and kept for the stage: the modules stand still once
// built.
class AutopilotTerrain {
public:
    static constexpr float COLUMN_WIDTH = 0.25f;
    // Hazards (barrels, bottles, cannons, birds at rest) stand this much taller than they are,
    // so what hangs under the helicopter passes well clear of them.
    static constexpr float HAZARD_CLEARANCE = 1.5f;

    // Casts from `top` down to `floor`; `helicopter` and everything under it are not terrain,
    // nor are trigger zones, people, chains, water and wreckage.
    AutopilotTerrain(float top, float floor, platform::GameObject* helicopter);

    // The highest surface over [x0, x1] (in either order), or the floor where there is none.
    float HighestIn(float x0, float x1);
    float Floor() const { return floor_; }

private:
    float CastColumn(float x) const;
    bool IsSolid(const platform::Collider2D& collider) const;
    float& Column(int index);

    float top_;
    float floor_;
    platform::Ref<platform::GameObject> helicopter_;
    std::uint32_t layerMask_;
    int hazardLayer_;
    // Columns by index around x = 0; NaN where not cast yet.
    std::vector<float> right_;  // index 0, 1, 2, ...
    std::vector<float> left_;   // index -1, -2, ...
};

}  // namespace rotavo
