#include "app/EngineSetup.h"

#include <memory>

#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputModule.h"

namespace rotavo {

using namespace platform;

void EngineSetup::AddModules(Engine& engine) const {
    engine.AddModule(std::make_unique<InputModule>(headless ? InputDevices::SCRIPTED_ONLY : InputDevices::SYSTEM));
    engine.AddModule(std::make_unique<AudioModule>(headless ? AudioOutput::SILENT : AudioOutput::DEVICE));
}

}  // namespace rotavo
