/*
 * Starts an Explode with no delay on a contact faster than the threshold, and when the detonation
 * comes passes it on to an ExplosiveBarrel on the same object.
 */
#include "hazards/ExplodeOnHit.h"

#include "hazards/ExplosiveBarrel.h"
#include "platform/physics/Collision2D.h"

namespace rotavo {

using namespace platform;

void ExplodeOnHit::Reflect(Fields& fields) {
    Detonator::Reflect(fields);
    fields.Field("neededExplosionForce", neededExplosionForce, Range::NON_NEGATIVE);
}

void ExplodeOnHit::OnCollisionEnter2D(const Collision2D& collision) {
    // A contact exactly at the threshold does nothing.
    if (collision.relativeVelocity.Length() > neededExplosionForce) StartSequence(Explode(0.f));
}

void ExplodeOnHit::OnDetonate() {
    if (ExplosiveBarrel* barrel = GetComponent<ExplosiveBarrel>()) barrel->OnExplode();
}

}  // namespace rotavo
