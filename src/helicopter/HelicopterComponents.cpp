/*
 * Ties the helicopter's component classes to the text names that stand for them in content. The
 * name is given apart from the class, so a class can be renamed in code without touching content,
 * while a changed string here breaks the content that uses it. A new helicopter component needs
 * its own line below before content can name it.
 */
#include "helicopter/HelicopterComponents.h"

#include "helicopter/AltitudeWarning.h"
#include "helicopter/ArmorIndicator.h"
#include "helicopter/ChopperLandingParticle.h"
#include "helicopter/ControlSchemeChoice.h"
#include "helicopter/EffectLifetime.h"
#include "helicopter/ExternalLadder.h"
#include "helicopter/MaxSpeed.h"
#include "helicopter/PlayerLogic.h"
#include "helicopter/PotkuriScript.h"
#include "helicopter/SimpleRotavoControls.h"
#include "helicopter/TurnControls.h"
#include "helicopter/VirtualButton.h"
#include "helicopter/VirtualJoystick.h"
#include "helicopter/VirtualJoystickDialog.h"
#include "helicopter/WinchHead.h"
#include "helicopter/WinchHook.h"
#include "helicopter/tools/UfoBeam.h"
#include "helicopter/tools/VacuumTube.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterHelicopterComponents() {
    ComponentRegistry::Register<PlayerLogic>("PlayerLogic");
    ComponentRegistry::Register<SimpleRotavoControls>("SimpleRotavoControls");
    ComponentRegistry::Register<VirtualJoystick>("VirtualJoystick");
    ComponentRegistry::Register<VirtualButton>("VirtualButton");
    ComponentRegistry::Register<VirtualJoystickDialog>("VirtualJoystickDialog");
    // ControlSchemeChoice finds its scheme by comparing the registered name with its own text
    // field, so this string must match what the settings object holds.
    ComponentRegistry::Register<TurnControls>("TurnControls");
    ComponentRegistry::Register<ControlSchemeChoice>("ControlSchemeChoice");
    ComponentRegistry::Register<AltitudeWarning>("AltitudeWarning");
    ComponentRegistry::Register<ChopperLandingParticle>("ChopperLandingParticle");
    ComponentRegistry::Register<MaxSpeed>("MaxSpeed");
    ComponentRegistry::Register<PotkuriScript>("PotkuriScript");
    ComponentRegistry::Register<ArmorIndicator>("ArmorIndicator");
    ComponentRegistry::Register<WinchHook>("WinchHook");
    ComponentRegistry::Register<WinchHead>("WinchHead");
    // The base classes HingedChain and ControlScheme have no entry; ControlScheme is abstract and
    // cannot be created by itself.
    ComponentRegistry::Register<ExternalLadder>("ExternalLadder");
    ComponentRegistry::Register<EffectLifetime>("EffectLifetime");
    ComponentRegistry::Register<VacuumTube>("VacuumTube");
    ComponentRegistry::Register<UfoBeam>("UfoBeam");
}

}  // namespace rotavo
