/*
 * Ties the environment hazard classes to text names in the component registry, with one Register
 * call per class. A further hazard needs its own call as well as its include.
 */
#include "hazards/environment/EnvironmentComponents.h"

#include "hazards/environment/EmpCannon.h"
#include "hazards/environment/FlameLeak.h"
#include "hazards/environment/LavaBall.h"
#include "hazards/environment/Lightning.h"
#include "hazards/environment/OilPump.h"
#include "hazards/environment/OilSpiller.h"
#include "hazards/environment/PistonCrusher.h"
#include "hazards/environment/SmokeThings.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterEnvironmentComponents() {
    // The template argument picks the class and the string is its key, so renaming the class
    // leaves the key as it was.
    ComponentRegistry::Register<LavaBall>("LavaBall");
    ComponentRegistry::Register<EmpCannon>("EmpCannon");
    ComponentRegistry::Register<FlameLeak>("FlameLeak");
    ComponentRegistry::Register<PistonCrusher>("PistonCrusher");
    ComponentRegistry::Register<Lightning>("Lightning");
    ComponentRegistry::Register<OilSpiller>("OilSpiller");
    ComponentRegistry::Register<OilPump>("OilPump");
    ComponentRegistry::Register<SmokeThings>("SmokeThings");
}

}  // namespace rotavo
