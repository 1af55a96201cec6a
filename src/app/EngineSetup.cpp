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
    if (world) {
        // The window polls SDL's events, so it comes before the input and hands it every event.
        RenderOptions window;
        window.headless = headless;
        auto render = std::make_unique<RenderModule>(window);
        render->AddEventListener(&InputEvents::Handle);
        engine.AddModule(std::move(render));
    }
    engine.AddModule(std::make_unique<InputModule>(headless ? InputDevices::SCRIPTED_ONLY : InputDevices::SYSTEM));
    engine.AddModule(std::make_unique<AudioModule>(headless ? AudioOutput::SILENT : AudioOutput::DEVICE));
    if (world) {
        engine.AddModule(std::make_unique<PhysicsWorld>());
        engine.AddModule(std::make_unique<TweenModule>());
    }
}

}  // namespace rotavo
