#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenHandle.h"

namespace rotavo {

namespace platform::ui {
class Text;
}

// The HUD's coin counter. It shows the balance on its first frame and after a continue, then
// counts up one coin at a time as the flying coins arrive, with a pulse for each.
class CoinTextUpdater : public platform::Component {
public:
    static constexpr float PULSE_SCALE = 2.f;
    static constexpr float PULSE_SECONDS = 0.25f;
    static constexpr float FLASH_SECONDS = 2.5f;

    platform::Ref<platform::ui::Text> text;
    // The number shown; it trails the balance while coins are in flight.
    int coins = 0;
    platform::TweenHandle tween;
    platform::TweenHandle colorTween;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;

    // Shows the player's balance as it stands.
    void UpdateCoinText();
    void IncreaseCoinText(int amount);
    // Not enough coins: the counter goes red and fades back to white.
    void FlashRed();

private:
    void Show();
};

}  // namespace rotavo
