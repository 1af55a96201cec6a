#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace rotavo::platform {

class Collider2D;

// The first solid collider on the mask that a point moving from `from` to `to` met: one it
// crossed into on the way, or one that holds the end point (a body that moved over it). Triggers
// never count. One broad-phase query, cheap enough for every particle of every physics step.
Collider2D* FirstSolidOnPath(Vector2 from, Vector2 to, std::uint32_t layerMask);

}  // namespace rotavo::platform
