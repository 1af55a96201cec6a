#pragma once

#include "hazards/Detonator.h"

namespace rotavo {

// A breakable explosive (barrel, gas bottle, missile): a knock harder than
// `neededExplosionForce` sets it off, and so does an explosion nearby when it is tagged
// "Explosive".
class ExplodeOnHit : public Detonator {
public:
    // Relative speed a contact must exceed.
    float neededExplosionForce = 0.f;

    void Reflect(platform::Fields& fields) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

protected:
    void OnDetonate() override;
};

}  // namespace rotavo
