/*
 * Counts down and then replaces the object with its explosion, once. Explode hands out a waiting
 * sequence that ends in Detonate, where several countdowns may meet.
 */
#include "hazards/Detonator.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace rotavo {

using namespace platform;

void Detonator::Reflect(Fields& fields) {
    fields.Field("explosion", explosion);
}

Sequence Detonator::Explode(float waitForSeconds) {
    return DetonateAfter(this, waitForSeconds);
}

Sequence Detonator::DetonateAfter(Ref<Detonator> bomb, float seconds) {
    co_await WaitForSeconds{seconds};
    if (Detonator* self = bomb.Get()) self->Detonate();
}

void Detonator::Detonate() {
    // With countdowns of 1 and 3 seconds, the later one finds exploded set and does nothing.
    if (exploded) return;
    // Runs while the object is still active and IsExploded still says false.
    OnDetonate();
    exploded = true;
    // Also ends every other countdown running on the object.
    gameObject().SetActive(false);
    if (const Template* source = explosion.Get())
        Templates::Instantiate(*source, transform().Position(), 0.f);
}

}  // namespace rotavo
