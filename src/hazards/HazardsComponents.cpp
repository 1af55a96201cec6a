#include "hazards/HazardsComponents.h"

#include "hazards/DestroyableCannon.h"
#include "hazards/ExplodeOnHit.h"
#include "hazards/ExplodeOnObjectHit.h"
#include "hazards/Explosion.h"
#include "hazards/ExplosionEffectApplier.h"
#include "hazards/ExplosiveBarrel.h"
#include "hazards/GasBottle.h"
#include "hazards/Grenade.h"
#include "hazards/HazardRange.h"
#include "hazards/Launcher.h"
#include "hazards/Missile.h"
#include "hazards/MissileCannon.h"
#include "hazards/SawbladeEffectApplier.h"
#include "hazards/environment/EnvironmentComponents.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterHazardsComponents() {
    ComponentRegistry::Register<Explosion>("Explosion");
    ComponentRegistry::Register<ExplodeOnHit>("ExplodeOnHit");
    ComponentRegistry::Register<ExplodeOnObjectHit>("ExplodeOnObjectHit");
    ComponentRegistry::Register<ExplosionEffectApplier>("ExplosionEffectApplier");
    ComponentRegistry::Register<ExplosiveBarrel>("ExplosiveBarrel");
    ComponentRegistry::Register<GasBottle>("GasBottle");
    ComponentRegistry::Register<SawbladeEffectApplier>("SawbladeEffectApplier");
    ComponentRegistry::Register<MissileCannon>("MissileCannon");
    ComponentRegistry::Register<Missile>("Missile");
    ComponentRegistry::Register<DestroyableCannon>("DestroyableCannon");
    ComponentRegistry::Register<Launcher>("Launcher");
    ComponentRegistry::Register<Grenade>("Grenade");
    ComponentRegistry::Register<HazardRange>("HazardRange");
    RegisterEnvironmentComponents();
}

}  // namespace rotavo
