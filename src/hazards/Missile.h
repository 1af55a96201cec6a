#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

class ExplodeOnHit;

// A missile under its own thrust, nose to its local left; it blows up on a hard knock (its
// ExplodeOnHit) or when its fuel runs out, and a hit on the helicopter counts as survived.
class Missile : public platform::Component {
public:
    platform::Vector2 centerOfMass;
    float speed = 20.f;
    float lifetime = 4.f;
    float stateTime = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

private:
    platform::Ref<platform::Rigidbody2D> body;
    platform::Ref<ExplodeOnHit> explodeOnHit;
    bool burntOut = false;
};

}  // namespace rotavo
