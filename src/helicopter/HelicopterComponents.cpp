#include "helicopter/HelicopterComponents.h"

#include "helicopter/AltitudeWarning.h"
#include "helicopter/ChopperLandingParticle.h"
#include "helicopter/MaxSpeed.h"
#include "helicopter/PlayerLogic.h"
#include "helicopter/SimpleRotavoControls.h"
#include "helicopter/TurnControls.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterHelicopterComponents() {
    ComponentRegistry::Register<PlayerLogic>("PlayerLogic");
    ComponentRegistry::Register<SimpleRotavoControls>("SimpleRotavoControls");
    ComponentRegistry::Register<TurnControls>("TurnControls");
    ComponentRegistry::Register<AltitudeWarning>("AltitudeWarning");
    ComponentRegistry::Register<ChopperLandingParticle>("ChopperLandingParticle");
    ComponentRegistry::Register<MaxSpeed>("MaxSpeed");
}

}  // namespace rotavo
