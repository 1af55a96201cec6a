/*
 * Ties the bird components to the names they are registered under. The strings are separate from
 * the class names, so renaming a class does not change its registered name.
 */
#include "hazards/birds/BirdComponents.h"

#include "hazards/birds/FeatherParticleSystem.h"
#include "hazards/birds/RockSeagull.h"
#include "hazards/birds/Seagull.h"
#include "hazards/birds/Vulture.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterBirdComponents() {
    ComponentRegistry::Register<Seagull>("Seagull");
    ComponentRegistry::Register<RockSeagull>("RockSeagull");
    ComponentRegistry::Register<Vulture>("Vulture");
    ComponentRegistry::Register<FeatherParticleSystem>("FeatherParticleSystem");
}

}  // namespace rotavo
