#pragma once

#include "hazards/Detonator.h"
#include "platform/engine/Object.h"

namespace rotavo {

// Blows up when one particular object touches it, and only then.
class ExplodeOnObjectHit : public Detonator {
public:
    platform::Ref<platform::GameObject> targetObject;

    void Reflect(platform::Fields& fields) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace rotavo
