#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Sequence.h"

namespace rotavo {

class FinishedMenu;

namespace platform {
class AudioSource;
namespace ui {
class Button;
}
}  // namespace platform

// The free gift on the results screen: 50 coins once an hour. A timer button on the same object
// keeps it disabled while the cooldown runs; the sparkle shows while it can be taken.
class GiftButton : public platform::Component {
public:
    static constexpr int GIFT_COINS = 50;
    static constexpr int SOUND_REPEATS = 3;
    static constexpr float SOUND_SPACING_SECONDS = 0.125f;
    static constexpr const char* SPARKLE_NAME = "UISparkle";

    platform::Ref<FinishedMenu> finishedMenu;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::ui::Button> button;
    // Particles do not draw on a canvas: the sparkle is a UI object, shown or hidden.
    platform::Ref<platform::GameObject> uiSparkle;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void GiveFreeGift();

private:
    platform::Sequence PlayGiftSound();
};

}  // namespace rotavo
