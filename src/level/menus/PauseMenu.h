#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;

// The pause screen's buttons: play on, start over from stage 1, leave for the main menu, or
// open the help overlay.
class PauseMenu : public platform::Component {
public:
    platform::Ref<platform::GameObject> playButton;
    platform::Ref<LevelConfig> levelConfig;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;

    void Resume();
    void Restart();
    void Home();
    void Tutorial();
};

}  // namespace rotavo
