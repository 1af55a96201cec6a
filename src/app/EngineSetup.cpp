#include "app/EngineSetup.h"

#include <memory>

#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/TweenModule.h"

namespace rotavo {

using namespace platform;

void EngineSetup::AddModules(Engine& engine) const {
    if (!headless) {
        // The window polls SDL's events; input reads them from it.
        auto window = std::make_unique<RenderModule>();
        window->AddEventListener(InputEvents::Handle);
        engine.AddModule(std::move(window));
    }
    engine.AddModule(std::make_unique<InputModule>(headless ? InputDevices::SCRIPTED_ONLY : InputDevices::SYSTEM));
    engine.AddModule(std::make_unique<PhysicsWorld>());
    engine.AddModule(std::make_unique<TweenModule>());
    engine.AddModule(std::make_unique<AudioModule>(headless ? AudioOutput::SILENT : AudioOutput::DEVICE));
}

}  // namespace rotavo
