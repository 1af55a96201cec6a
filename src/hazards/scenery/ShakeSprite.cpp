/*
 * Places the object at a new random offset from its rest position each frame, up to shakeAmount
 * either way in x and y.
 */
#include "hazards/scenery/ShakeSprite.h"

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace rotavo {

using namespace platform;

void ShakeSprite::Reflect(Fields& fields) {
    fields.Field("shakeAmount", shakeAmount, Range::NON_NEGATIVE);
}

void ShakeSprite::Start() {
    restPosition_ = transform().LocalPosition();
}

void ShakeSprite::Update() {
    Random& random = Random::Shared();
    Vector3 jitter{random.Range(-shakeAmount, shakeAmount), random.Range(-shakeAmount, shakeAmount),
                   0.f};
    // Measured from the rest position, not the current one, so the jitter never adds up to a
    // drift.
    transform().SetLocalPosition(restPosition_ + jitter);
}

}  // namespace rotavo
