#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Removes a fire-and-forget effect (sparks, smoke puffs, an explosion) once its particles have
// died out and its sounds have ended.
class EffectLifetime : public platform::Component {
public:
    void LateUpdate() override;
};

}  // namespace rotavo
