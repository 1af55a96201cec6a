#include "app/GameComponents.h"

#include "app/sample/SampleBlinker.h"
#include "app/sample/SampleSpinner.h"
#include "level/LevelComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/ComponentRegistry.h"

namespace rotavo {

using platform::ComponentRegistry;

void RegisterComponents() {
    platform::RegisterAudioComponents();
    RegisterLevelComponents();
    ComponentRegistry::Register<SampleSpinner>("SampleSpinner");
    ComponentRegistry::Register<SampleBlinker>("SampleBlinker");
}

}  // namespace rotavo
