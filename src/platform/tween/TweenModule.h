#pragma once

#include "platform/engine/EngineModule.h"

namespace rotavo::platform {

// Runs the tweens once per frame, after LateUpdate. Tweens left running when the module goes
// away (the engine shuts down) are dropped.
class TweenModule final : public EngineModule {
public:
    ~TweenModule() override;
    void AfterLateUpdate() override;
};

}  // namespace rotavo::platform
