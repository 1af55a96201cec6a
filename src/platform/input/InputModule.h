#pragma once

#include "platform/engine/EngineModule.h"

namespace rotavo::platform {

enum class InputDevices {
    SYSTEM,         // keyboard, mouse, touches and controllers, fed by whoever polls SDL's events
    SCRIPTED_ONLY,  // headless: only ScriptedInput
};

// Rolls the input state at the start of every frame. Add it after the module that polls SDL's
// events (the window), so what was polled this frame is read this frame.
class InputModule : public EngineModule {
public:
    explicit InputModule(InputDevices devices = InputDevices::SYSTEM);
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    void BeginFrame() override;

private:
    bool controllers_ = false;
};

}  // namespace rotavo::platform
