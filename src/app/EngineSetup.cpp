#include "app/EngineSetup.h"

#include <memory>

#include "app/GameStatics.h"
#include "platform/EngineState.h"

#include "platform/audio/AudioModule.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Logger.h"
#include "platform/files/ContentFolder.h"
#include "platform/files/FileSystem.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputModule.h"
#include "platform/localization/Localization.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"

namespace rotavo {

using namespace platform;

namespace {
constexpr const char* LAYERS_FILE = "settings/layers.json";
// Also the icon a desktop install puts beside the menu entry.
constexpr const char* WINDOW_ICON = "sprites/ui/Icon.svg";
}  // namespace

void EngineSetup::LoadContentSettings() {
    std::string error;
    if (auto text = FileSystem::ReadAll(ContentFolder::Resolve(LAYERS_FILE), &error)) {
        error = Layers::LoadNames(*text, std::string("content/") + LAYERS_FILE);
    }
    if (!error.empty()) Logger::Error(error + " (the built-in layer names are used)");
    Localization::Initialize("en");
}

void EngineSetup::ResetProcessState() {
    EngineState::Reset();
    LoadContentSettings();
    ResetGameStatics();
}

void EngineSetup::AddModules(Engine& engine) const {
    // The window polls SDL's events, so it goes first and hands the input events on.
    if (render) {
        RenderOptions options;
        options.headless = headless;
        options.fullscreen = fullscreen;
        options.title = WINDOW_TITLE;
        options.icon = ContentFolder::Resolve(WINDOW_ICON);
        auto window = std::make_unique<RenderModule>(options);
        window->AddEventListener(InputEvents::Handle);
        engine.AddModule(std::move(window));
    }
    engine.AddModule(std::make_unique<InputModule>(headless ? InputDevices::SCRIPTED_ONLY
                                                            : InputDevices::SYSTEM));
    engine.AddModule(std::make_unique<PhysicsWorld>());
    // Tweens run before the UI lays out, so tweened widgets show in the same frame.
    engine.AddModule(std::make_unique<TweenModule>());
    engine.AddModule(
        std::make_unique<AudioModule>(headless ? AudioOutput::SILENT : AudioOutput::DEVICE));
    engine.AddModule(std::make_unique<ui::UiModule>());
}

}  // namespace rotavo
