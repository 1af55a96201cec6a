/*
 * Ties the shared input state to the life of one engine module, which clears it at both ends and
 * rolls it in BeginFrame.
 */
#include "platform/input/InputModule.h"

#include <SDL.h>

#include "platform/engine/Logger.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvents.h"

namespace rotavo::platform {

InputModule::InputModule(InputDevices devices) {
    Input::Reset();
    if (devices != InputDevices::SYSTEM) return;
    // Controllers already plugged in are announced as added once the subsystem runs.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) Logger::Info(std::string("Game controllers unavailable: ") + SDL_GetError());
}

InputModule::~InputModule() {
    // Controllers must be closed while their subsystem still runs, as quitting it first would
    // leave stale handles.
    InputEvents::CloseGamepads();
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Input::Reset();
}

void InputModule::BeginFrame() {
    Input::BeginFrame();
}

}  // namespace rotavo::platform
