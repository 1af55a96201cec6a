/*
 * Stateless helpers for the bird components.
 */
#include "hazards/birds/BirdUtil.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace rotavo {

using namespace platform;

// The flag and the scale change together, so both must start out matching the sprite; an x scale
// of 1.5 becomes -1.5 and back again.
void BirdUtil::Flip(Transform& bird, bool& facingRight) {
    facingRight = !facingRight;
    Vector3 scale = bird.LocalScale();
    scale.x = -scale.x;
    bird.SetLocalScale(scale);
}

GameObject* BirdUtil::SpawnFeathers(const TemplateRef& feathers, Vector3 at) {
    const Template* source = feathers.Get();
    return source ? Templates::Instantiate(*source, at, 0.f) : nullptr;
}

}  // namespace rotavo
