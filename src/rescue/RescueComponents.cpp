/*
 * Ties the rescue component classes to the names under which the platform's component registry
 * knows them.
 */
#include "rescue/RescueComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "rescue/DieZone.h"
#include "rescue/GetBurned.h"
#include "rescue/GetWet.h"
#include "rescue/Goal.h"
#include "rescue/Human.h"
#include "rescue/HumanRunning.h"
#include "rescue/ReSkinAnimation.h"
#include "rescue/Sea.h"
#include "rescue/SeaSplash.h"

namespace rotavo {

using platform::ComponentRegistry;

// Each string is independent of its class name: renaming a class leaves the registered name alone,
// while changing the string affects whatever refers to the component by it. A new rescue component
// needs its own line here.
void RegisterRescueComponents() {
    ComponentRegistry::Register<Human>("Human");
    ComponentRegistry::Register<HumanRunning>("HumanRunning");
    ComponentRegistry::Register<ReSkinAnimation>("ReSkinAnimation");
    ComponentRegistry::Register<Goal>("Goal");
    ComponentRegistry::Register<Sea>("Sea");
    ComponentRegistry::Register<SeaSplash>("SeaSplash");
    ComponentRegistry::Register<GetWet>("GetWet");
    ComponentRegistry::Register<GetBurned>("GetBurned");
    ComponentRegistry::Register<DieZone>("DieZone");
}

}  // namespace rotavo
