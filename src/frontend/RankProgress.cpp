/*
 * Polls the rank progress each frame and compares it with the value last handled, which decides
 * between growing and starting over. Start must run first, because the full bar size it measures
 * is the scale for each later width. Both bars start at the same width, and a rise then moves one
 * at once and tweens the other after it.
 */
#include "frontend/RankProgress.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

using namespace platform;

namespace {

ui::RectTransform* RectOf(ui::Image* image) {
    return image ? image->gameObject().GetComponent<ui::RectTransform>() : nullptr;
}

void SetWidth(ui::Image* image, float width, float height) {
    if (ui::RectTransform* rect = RectOf(image)) rect->SetSize({width, height});
}

}  // namespace

void RankProgress::Reflect(Fields& fields) {
    fields.Field("currentProgress", currentProgress);
    fields.Field("newProgress", newProgress);
}

void RankProgress::Start() {
    const GlobalPlayerState& state = GlobalPlayerState::Instance();
    currentProgressPercentage = state.GetRankProgress();
    // The size set in content counts as a full bar, so it must be read before SetWidth shrinks it.
    // Both bars are scaled by this one: at width 200, a progress of 0.25 gives 50.
    if (ui::RectTransform* rect = RectOf(currentProgress.Get())) {
        width = rect->Size().x;
        height = rect->Size().y;
    }
    SetWidth(currentProgress.Get(), currentProgressPercentage * width, height);
    SetWidth(newProgress.Get(), currentProgressPercentage * width, height);
}

void RankProgress::Update() {
    const GlobalPlayerState& state = GlobalPlayerState::Instance();
    const float progress = state.GetRankProgress();
    if (progress > currentProgressPercentage) {
        if (ui::RectTransform* rect = RectOf(currentProgress.Get())) {
            Tweens::To([rect] { return rect->Size().x; },
                       [rect, h = height](float w) {
                           rect->SetSize({w, h});
                       },
                       progress * width, GROW_SECONDS)
                .SetTarget(rect->gameObject())
                .SetId(TWEEN_ID)
                .SetUnscaledTime();
        }
        SetWidth(newProgress.Get(), progress * width, height);
        // Stored at once and not when the tween ends, so one rise starts one tween and not a new
        // one each frame.
        currentProgressPercentage = progress;
    } else if (progress < currentProgressPercentage) {
        // A new rank began.
        SetWidth(currentProgress.Get(), 0.f, height);
        Tweens::KillById(TWEEN_ID);
        SetWidth(newProgress.Get(), progress * width, height);
        // Zero, not `progress`, so that the next Update sees a rise and grows the bar from the
        // left. Falling from 0.8 to 0.1 at width 200 sets the bars to 0 and 20, then the next
        // frame tweens the first one to 20.
        currentProgressPercentage = 0.f;
    }
}

}  // namespace rotavo
