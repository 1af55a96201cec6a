/*
 * Negates the x scale once at start, when a random draw falls below 0.5.
 */
#include "level/BlockerRandomFlipX.h"

#include "platform/engine/Random.h"

namespace rotavo {

using namespace platform;

void BlockerRandomFlipX::Start() {
    if (Random::Shared().Value() >= 0.5f) return;
    Vector3 scale = transform().LocalScale();
    transform().SetLocalScale({-scale.x, scale.y, scale.z});
}

}  // namespace rotavo
