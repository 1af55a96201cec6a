/*
 * Shows a number held in `coins`, which is separate from the player's balance. UpdateCoinText
 * overwrites it with the balance, while IncreaseCoinText adds to it without touching the balance.
 * Both end in Show. The pulse and the red flash use separate tweens, so one can run without
 * stopping the other.
 */
#include "level/CoinTextUpdater.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

using namespace platform;

namespace {
constexpr Color RED{1.f, 0.f, 0.f, 1.f};
}

void CoinTextUpdater::Reflect(Fields& fields) {
    fields.Property("coins", [this] { return coins; });
    fields.Operation("UpdateCoinText", [this] { UpdateCoinText(); });
    fields.Operation("FlashRed", [this] { FlashRed(); });
}

void CoinTextUpdater::Awake() {
    text = GetComponent<ui::Text>();
}

void CoinTextUpdater::Start() {
    UpdateCoinText();
}

void CoinTextUpdater::UpdateCoinText() {
    coins = GlobalPlayerState::Instance().coins;
    Show();
}

void CoinTextUpdater::IncreaseCoinText(int amount) {
    // A new coin restarts the pulse from rest, so quick arrivals never pump the text up.
    if (tween.IsActive()) {
        tween.Kill();
        transform().SetLocalScale({1.f, 1.f, 1.f});
    }
    // The two yoyo loops take the text up to twice its size and back to rest.
    tween = Tweens::Scale(transform(), {PULSE_SCALE, PULSE_SCALE, 1.f}, PULSE_SECONDS)
                .SetEase(Ease::OutCubic)
                .SetLoops(2, LoopType::Yoyo);
    coins += amount;
    Show();
}

void CoinTextUpdater::FlashRed() {
    ui::Text* label = text.Get();
    if (!label) return;
    // The previous fade is stopped first, or it would go on writing the colour alongside the new
    // one.
    colorTween.Kill();
    label->color = RED;
    colorTween =
        Tweens::To([label] { return label->color; }, [label](Color value) { label->color = value; },
                   Color::White(), FLASH_SECONDS)
            .SetTarget(gameObject());
}

void CoinTextUpdater::Show() {
    // Without a text component the count still advances, but nothing is drawn.
    if (ui::Text* label = text.Get()) label->text = std::to_string(coins);
}

}  // namespace rotavo
