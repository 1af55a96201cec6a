#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;

// The stage-cleared banner shown over the HUD; its texts read the run's controller.
class CompleteMenu : public platform::Component {
public:
    void Reflect(platform::Fields& fields) override;
    void Awake() override;

    LevelConfig* GetLevelConfig() const { return levelConfig.Get(); }
    void SetLevelConfig(LevelConfig* level) { levelConfig = level; }

private:
    platform::Ref<LevelConfig> levelConfig;
};

}  // namespace rotavo
