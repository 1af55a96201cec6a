/*
 * Compares the object in each new contact with one configured reference and starts an Explode with
 * no delay on a match.
 */
#include "hazards/ExplodeOnObjectHit.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collision2D.h"

namespace rotavo {

using namespace platform;

void ExplodeOnObjectHit::Reflect(Fields& fields) {
    Detonator::Reflect(fields);
    fields.Field("targetObject", targetObject);
}

void ExplodeOnObjectHit::OnCollisionEnter2D(const Collision2D& collision) {
    // With no target set, nothing matches.
    if (targetObject && &collision.gameObject() == targetObject.Get()) StartSequence(Explode(0.f));
}

}  // namespace rotavo
