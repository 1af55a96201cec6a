#pragma once

#include "level/survival/RunKindRows.h"
#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;
class StopwatchTimer;

// The in-flight display: its pause button pauses the level, and its stopwatch counts while the
// level runs.
class HudMenu : public platform::Component {
public:
    platform::Ref<LevelConfig> levelConfig;
    // The stage number, or nothing of it in survival.
    RunKindRows displays;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void Pause();

private:
    platform::Ref<StopwatchTimer> stopwatch;
};

}  // namespace rotavo
