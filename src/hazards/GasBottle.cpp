/*
 * Runs a bottle with two states: IDLE until a contact faster than CRACK_SPEED, then LEAKING, which
 * nothing here undoes. Leaking starts the flame, the sound and a random fuse on the object's
 * ExplodeOnHit, and from then on FixedUpdate drives the body.
 */
#include "hazards/GasBottle.h"

#include "hazards/ExplodeOnHit.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo {

using namespace platform;

void GasBottle::Reflect(Fields& fields) {
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void GasBottle::Start() {
    exp = GetComponent<ExplodeOnHit>();
    if (Transform* child = transform().Find(FIRE_NAME)) {
        fire = child->gameObject().GetComponent<ParticleEmitter>();
        if (ParticleEmitter* flame = fire.Get()) {
            emissionRate = flame->emissionRate;
            flame->emissionRate = 0.f;
        }
    }
    rb = GetComponent<Rigidbody2D>();
    audioSource = GetComponent<AudioSource>();
}

void GasBottle::OnCollisionEnter2D(const Collision2D& collision) {
    // A knock of exactly 3 is still too soft.
    if (collision.relativeVelocity.Length() <= CRACK_SPEED) return;
    if (state == GasBottleState::IDLE) {
        Leaking();
    } else if (ExplodeOnHit* bomb = exp.Get()) {
        // Does not wait for the fuse that Leaking started.
        StartSequence(bomb->Explode(0.f));
    }
}

void GasBottle::Leaking() {
    // From here on a hard knock explodes the bottle instead of cracking it, and FixedUpdate
    // applies thrust.
    state = GasBottleState::LEAKING;
    if (ParticleEmitter* flame = fire.Get()) flame->emissionRate = emissionRate;
    if (ExplodeOnHit* bomb = exp.Get())
        StartSequence(bomb->Explode(Random::Shared().Range(MIN_FUSE_SECONDS, MAX_FUSE_SECONDS)));
    if (AudioSource* hiss = audioSource.Get()) hiss->Play();
}

void GasBottle::FixedUpdate() {
    Rigidbody2D* body = rb.Get();
    if (state != GasBottleState::LEAKING || !body) return;
    // The push follows the bottle as it turns: upright it is (0, -500), and a quarter turn
    // counter-clockwise makes it (500, 0).
    body->AddForce(transform().Up() * -THRUST);
    body->AddTorque(SPIN_TORQUE);
}

}  // namespace rotavo
