/*
 * One explosion runs the whole course: ApplyExplosionEffect starts Explode, which waits, spawns
 * the bang and smoke, then triggers the burning animation.
 */
#include "hazards/vehicles/Jeep.h"

#include "hazards/vehicles/VehicleWreck.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"

namespace rotavo {

using namespace platform;

void Jeep::Reflect(Fields& fields) {
    fields.Field("explosion", explosion);
    fields.Field("smoke", smoke);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void Jeep::Start() {
    anim = GetComponent<Animator>();
}

void Jeep::ApplyExplosionEffect() {
    if (state == JeepState::DEAD) return;
    // Set before the wait, so a second blast within those 0.3 s cannot start another sequence.
    state = JeepState::DEAD;
    StartSequence(Explode(EXPLODE_DELAY));
}

Sequence Jeep::Explode(float delay) {
    co_await WaitForSeconds{delay};
    BlowUp(explosion, smoke, transform());
    if (Animator* animator = anim.Get()) animator->SetTrigger("burn");
}

}  // namespace rotavo
