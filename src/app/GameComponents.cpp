/*
 * Fills the component registry by calling the registration function of each engine and game area
 * in turn, engine areas first, and then adding single classes under a literal name. It has to run
 * before content that names these components is loaded, because a name can be resolved only once
 * it is registered.
 */
#include "app/GameComponents.h"

#include "app/sample/SampleBlinker.h"
#include "app/sample/SampleSpinner.h"
#include "frontend/FrontendComponents.h"
#include "hazards/HazardsComponents.h"
#include "hazards/birds/BirdComponents.h"
#include "helicopter/Autopilot.h"
#include "helicopter/HelicopterComponents.h"
#include "level/CameraComponents.h"
#include "level/LevelComponents.h"
#include "missions/MissionComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "progress/ProgressComponents.h"
#include "rescue/RescueComponents.h"
#include "services/promotion/PromotionComponents.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterComponents() {
    platform::RegisterAudioComponents();
    platform::RegisterPhysicsComponents();
    platform::RegisterRenderComponents();
    platform::RegisterUiComponents();
    RegisterLevelComponents();
    RegisterCameraComponents();
    RegisterHelicopterComponents();
    RegisterRescueComponents();
    RegisterProgressComponents();
    // The quoted name is the one content uses, so renaming the class leaves content working, while
    // changing the string breaks the files that mention it.
    ComponentRegistry::Register<Autopilot>("Autopilot");
    RegisterMissionComponents();
    RegisterFrontendComponents();
    RegisterBirdComponents();
    RegisterHazardsComponents();
    RegisterPromotionComponents();
    ComponentRegistry::Register<SampleSpinner>("SampleSpinner");
    ComponentRegistry::Register<SampleBlinker>("SampleBlinker");
}

}  // namespace rotavo
