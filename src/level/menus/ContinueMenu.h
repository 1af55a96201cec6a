#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

class LevelConfig;
namespace platform::ui {
class Button;
}

// The continue offer after a crash: continue for coins, for a video, or stop playing.
class ContinueMenu : public platform::Component {
public:
    platform::Ref<LevelConfig> levelConfig;
    platform::Ref<platform::ui::Button> videoContinueButton;
    platform::Ref<platform::ui::Button> coinContinueButton;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;

    // The price of a continue, for the coin button's label.
    int CoinsPerContinue() const;

    void ContinueWithCoins();
    void ContinueWithVideo();
    void StopPlaying();
};

}  // namespace rotavo
