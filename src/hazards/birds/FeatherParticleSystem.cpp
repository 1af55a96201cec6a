/*
 * Schedules the whole feather object's removal as soon as it starts.
 */
#include "hazards/birds/FeatherParticleSystem.h"

#include "platform/engine/Scene.h"

namespace rotavo {

void FeatherParticleSystem::Start() {
    platform::Destroy(gameObject(), delay);
}

}  // namespace rotavo
