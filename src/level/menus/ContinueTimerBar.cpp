/*
 * Shows the time left on the continue timer as the width and sprite of a bar, and ends the run at
 * zero. OnEnable restarts the timer and Update reads it again each frame, so the bar keeps no time
 * of its own.
 */
#include "level/menus/ContinueTimerBar.h"

#include <algorithm>

#include "level/LevelConfig.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/Timer.h"
#include "progress/Timers.h"

namespace rotavo {

using namespace platform;

void ContinueTimerBar::Reflect(Fields& fields) {
    fields.Field("timerBarColorSprites", timerBarColorSprites);
    fields.Require(timerBarColorSprites.empty() || timerBarColorSprites.size() == 3,
                   {"timerBarColorSprites"},
                   "timerBarColorSprites needs three sprites: yellow, red, green");
}

void ContinueTimerBar::Awake() {
    bar = &ui::RectTransform::Of(gameObject());
    image = GetComponent<ui::Image>();
    levelConfig = SceneManager::FindObjectOfType<LevelConfig>();
}

void ContinueTimerBar::OnEnable() {
    Timers::ResetTimer(Timer::IN_GAME_CONTINUE_DIALOG);
}

void ContinueTimerBar::Update() {
    double remaining = Remaining();
    if (ui::RectTransform* rect = bar.Get()) rect->SetSize({Width(remaining), rect->Size().y});
    int index = SpriteIndex(remaining);
    // Reflect allows an empty sprite list; the size check then leaves the image's sprite as it is.
    if (ui::Image* shown = image.Get();
        shown && index < static_cast<int>(timerBarColorSprites.size()))
        shown->sprite = timerBarColorSprites[index];
    if (remaining <= 0.0)
        if (LevelConfig* level = levelConfig.Get()) level->Die();
}

double ContinueTimerBar::Remaining() {
    // Both sides become double before the division, so fractions of a second survive and the bar
    // can shrink smoothly.
    return static_cast<double>(Timers::GetRemaining(Timer::IN_GAME_CONTINUE_DIALOG)) /
           static_cast<double>(Timer::TICKS_PER_SECOND);
}

float ContinueTimerBar::Width(double remaining) {
    // With 4 seconds left the bar is 23.6 units wide; the clamp keeps an overdue timer from giving
    // a negative width.
    return static_cast<float>(std::clamp(remaining, 0.0, static_cast<double>(MAX_SECONDS))) *
           UNITS_PER_SECOND;
}

int ContinueTimerBar::SpriteIndex(double remaining) {
    // The lower limit is tested first, since 2 seconds is also below YELLOW_BELOW. Exactly 2.5 is
    // yellow and exactly 5 is green.
    if (remaining < RED_BELOW) return 1;
    if (remaining < YELLOW_BELOW) return 0;
    return 2;
}

}  // namespace rotavo
