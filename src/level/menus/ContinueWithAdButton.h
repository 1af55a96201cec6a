#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class AdManager;
class LevelConfig;
namespace platform::ui {
class Button;
}

// The continue-for-video button: it works while a video is ready and the video cooldown is over.
// Its click goes to the continue menu through the button's own binding.
class ContinueWithAdButton : public platform::Component {
public:
    platform::Ref<platform::ui::Button> button;  // on the same object
    platform::Ref<LevelConfig> levelConfig;
    platform::Ref<AdManager> adManager;
    bool adReady = false;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace rotavo
