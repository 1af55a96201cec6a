#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;

// The help overlay explaining the controls, opened from the pause menu (and on the television
// platform once at the first run). Time stands still while it is up.
class Tutorial : public platform::Component {
public:
    static constexpr const char* CLOSE_BUTTON_PATH = "Dialog/Close";

    platform::Ref<LevelConfig> levelConfig;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;

    // Back to the pause menu; on the television platform, where the overlay opens by itself at
    // the first run, the tutorial counts as passed and play goes on.
    void Close();
};

}  // namespace rotavo
