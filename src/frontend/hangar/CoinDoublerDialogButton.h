#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class ParticleEmitter;
}
namespace platform::ui {
class Button;
}

// The hangar's button to the coin doubler; it sparkles while it can be used.
class CoinDoublerDialogButton : public platform::Component {
public:
    static constexpr const char* SPARKLE_PATH = "UISparkle";

    void Start() override;

    // Off, and the sparkle stops, while a model that doubles coins by itself is on display.
    void DisableCoinDoublerButton();
    void EnableCoinDoublerButton();

private:
    void FindParts();

    platform::Ref<platform::ui::Button> button;
    platform::Ref<platform::ParticleEmitter> uiSparkle;
    float emissionRate = 0.f;
    bool found = false;
};

}  // namespace rotavo
