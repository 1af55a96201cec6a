/*
 * Sends the EXPLOSION message to an object that collides with it, without any push or damage of
 * its own; objects without a Rigidbody2D are passed over.
 */
#include "hazards/ExplosionEffectApplier.h"

#include "hazards/EffectReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void ExplosionEffectApplier::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject& other = collision.gameObject();
    if (other.GetComponent<Rigidbody2D>()) EffectReceiver::Send(other, EffectMessage::EXPLOSION);
}

}  // namespace rotavo
