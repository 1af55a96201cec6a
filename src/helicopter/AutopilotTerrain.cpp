/*
 * Answers how high the ground reaches over a span by splitting the strip into fixed columns and
 * casting rays down through them. HighestIn turns the span into column indices and asks Column for
 * each slot; a slot still holding NaN is filled by CastColumn, and the result stays for later
 * questions. Nothing empties a slot again, so an obstacle that moves after its column was cast
 * keeps its old height here.
 */
#include "helicopter/AutopilotTerrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "progress/Constants.h"

namespace rotavo {

using namespace platform;

namespace {
constexpr float NOT_CAST = std::numeric_limits<float>::quiet_NaN();
}

AutopilotTerrain::AutopilotTerrain(float top, float floor, GameObject* helicopter)
    : top_(top),
      floor_(floor),
      helicopter_(helicopter),
      layerMask_(Physics2D::DEFAULT_RAYCAST_LAYERS &
                 ~Layers::GetMask({"Player", "Human", "Ladder", "Water", "Wreckage", "Debris"})),
      hazardLayer_(Layers::NameToLayer(Constants::LAYER_HAZARD)) {}

float AutopilotTerrain::HighestIn(float x0, float x1) {
    if (x1 < x0) std::swap(x0, x1);
    // Rounds down, not toward zero, so x = -0.1 falls in column -1; a span from 0.3 to 0.8 covers
    // columns 1 to 3.
    int first = static_cast<int>(std::floor(x0 / COLUMN_WIDTH));
    int last = static_cast<int>(std::floor(x1 / COLUMN_WIDTH));
    float highest = floor_;
    for (int i = first; i <= last; ++i) {
        float& column = Column(i);
        // Cast through the column's middle, and its edges at the ends of the span.
        if (std::isnan(column)) column = CastColumn((static_cast<float>(i) + 0.5f) * COLUMN_WIDTH);
        highest = std::max(highest, column);
    }
    return highest;
}

float AutopilotTerrain::CastColumn(float x) const {
    float depth = top_ - floor_;
    float highest = floor_;
    // A column is as high as the highest of three rays across it, so a thin pole is not missed.
    for (float offset : {-0.5f, 0.f, 0.5f}) {
        // The outer rays stand 0.1225 from the middle, inside the half width of 0.125, so they
        // stay off the border with the next column.
        Vector2 origin(x + offset * COLUMN_WIDTH * 0.98f, top_);
        for (const RaycastHit2D& hit :
             Physics2D::RaycastAll(origin, {0.f, -1.f}, depth, layerMask_)) {
            Collider2D* collider = hit.collider.Get();
            if (!collider || !IsSolid(*collider)) continue;
            bool hazard = collider->gameObject().Layer() == hazardLayer_;
            // A hazard hit at y = 1 counts as 2.5 and so outranks plain ground at 2.
            highest = std::max(highest, hit.point.y + (hazard ? HAZARD_CLEARANCE : 0.f));
            break;
        }
    }
    return highest;
}

bool AutopilotTerrain::IsSolid(const Collider2D& collider) const {
    if (collider.IsTrigger()) return false;
    const GameObject* helicopter = helicopter_.Get();
    return !helicopter || !collider.gameObject().transform().IsChildOf(helicopter->transform());
}

float& AutopilotTerrain::Column(int index) {
    std::vector<float>& side = index >= 0 ? right_ : left_;
    // Index -1 lands in slot 0 of left_ and -3 in slot 2, as index 0 takes slot 0 of right_.
    size_t slot = static_cast<size_t>(index >= 0 ? index : -index - 1);
    if (slot >= side.size()) side.resize(slot + 1, NOT_CAST);
    return side[slot];
}

}  // namespace rotavo
