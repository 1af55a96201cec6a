#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Anything that touches it is treated as caught in an explosion; it is not used up.
class ExplosionEffectApplier : public platform::Component {
public:
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace rotavo
