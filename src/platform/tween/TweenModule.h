#pragma once

#include "platform/engine/EngineModule.h"

namespace rotavo::platform {

// Runs the tweens once per frame, after LateUpdate. A new module starts with no tweens, and the
// tweens left running when it goes away (the engine shuts down) are dropped: tweens never outlive
// the engine whose objects they animate.
class TweenModule final : public EngineModule {
public:
    TweenModule();
    ~TweenModule() override;
    void AfterLateUpdate() override;
};

}  // namespace rotavo::platform
