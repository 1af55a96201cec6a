/*
 * Sends BURNED to an object when its collider enters the smoke, provided that same object carries
 * a Rigidbody2D; colliders without one are passed over.
 */
#include "hazards/environment/SmokeThings.h"

#include "hazards/EffectReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace rotavo {

using namespace platform;

void SmokeThings::OnTriggerEnter2D(Collider2D& other) {
    GameObject& object = other.gameObject();
    if (object.GetComponent<Rigidbody2D>()) EffectReceiver::Send(object, EffectMessage::BURNED);
}

}  // namespace rotavo
