/*
 * Answers Box2D's question whether two fixtures may collide, first from the layer matrix, then
 * from the ignored pairs. A pair is stored under both serials, so IsIgnored needs one lookup and
 * Forget finds the partners from its own list.
 */
#include "platform/physics/CollisionFilter.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSettings.h"

namespace rotavo::platform {

bool CollisionFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D& a = *ColliderOf(fixtureA);
    const Collider2D& b = *ColliderOf(fixtureB);
    if (!settings_.LayersCollide(a.gameObject().Layer(), b.gameObject().Layer())) return false;
    return ignored_.empty() || !IsIgnored(a.Serial(), b.Serial());
}

void CollisionFilter::SetIgnored(std::uint32_t a, std::uint32_t b, bool ignore) {
    auto link = [this, ignore](std::uint32_t from, std::uint32_t to) {
        auto& list = ignored_[from];
        // Erasing first keeps a pair ignored twice from being listed twice.
        std::erase(list, to);
        if (ignore) list.push_back(to);
        if (list.empty()) ignored_.erase(from);
    };
    link(a, b);
    link(b, a);
}

bool CollisionFilter::IsIgnored(std::uint32_t a, std::uint32_t b) const {
    auto it = ignored_.find(a);
    return it != ignored_.end() &&
           std::find(it->second.begin(), it->second.end(), b) != it->second.end();
}

void CollisionFilter::Forget(std::uint32_t serial) {
    auto it = ignored_.find(serial);
    if (it == ignored_.end()) return;
    // Moved out because the entry is erased next, while the loop below still needs the partners.
    std::vector<std::uint32_t> others = std::move(it->second);
    ignored_.erase(it);
    for (std::uint32_t other : others) SetIgnored(other, serial, false);
}

}  // namespace rotavo::platform
