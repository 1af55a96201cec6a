#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Template;
}  // namespace platform

// A ladder of rigid rungs joined by hinges, hung from a body: the helicopter's own ladder and the
// external ladders of some models. The last rung, tagged "Ladder", is the one people grab.
class HangingLadder {
public:
    static constexpr float RUNG_SPACING = 0.25f;
    static constexpr platform::Vector2 RUNG_TOP{0.f, 0.125f};
    static constexpr platform::Vector2 RUNG_BOTTOM{0.f, -0.125f};

    std::vector<platform::Ref<platform::GameObject>> rungs;
    // The top rung's hinge, on `hangFrom`.
    platform::Ref<platform::HingeJoint2D> firstJoint;

    // `count` rungs as children of `anchor`, the top one hinged to `hangFrom` at the anchor's
    // local position (the anchor is a child of the body's object).
    static HangingLadder Build(const platform::Template& rung, platform::GameObject& anchor,
                               platform::Rigidbody2D& hangFrom, int count);
};

}  // namespace rotavo
