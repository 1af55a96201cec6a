#pragma once

#include <string>

#include "platform/engine/EngineModule.h"

namespace rotavo::platform::ui {

// Runs the UI in the main loop: at the start of a frame it lays out the canvases and hands the
// frame's pointer and navigation input to the event system; after LateUpdate (and the tweens,
// when it is added after the tween module) it lays them out again and draws them through the
// overlay, over every camera. Add it after the input module.
class UiModule final : public EngineModule {
public:
    UiModule() = default;
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    void BeginFrame() override;
    void AfterLateUpdate() override;

private:
    std::string warnedScene_;
};

}  // namespace rotavo::platform::ui
