/*
 * Settles on an address, then either hides the button or starts its pulse, and opens the address
 * in the browser on a click.
 */
#include "frontend/mainmenu/FeedbackButton.h"

#include "frontend/mainmenu/WebLinks.h"
#include "platform/engine/GameObject.h"
#include "platform/net/Browser.h"
#include "platform/tween/Tweens.h"

namespace rotavo {

using namespace platform;

void FeedbackButton::Reflect(Fields& fields) {
    fields.Field("url", url);
    fields.Operation("GoToFeedback", [this] { GoToFeedback(); });
}

void FeedbackButton::Awake() {
    // Done in Awake so that Start can already judge the final address.
    if (url.empty()) url = WebLinks::Current().feedback;
}

void FeedbackButton::Start() {
    if (url.empty()) {
        gameObject().SetActive(false);
        return;
    }
    Vector3 scale = transform().LocalScale();
    // Only the width pulses, by an added amount: 1 goes to 1.5 and back without end. Unscaled time
    // keeps it moving while the game time stands still.
    Tweens::Scale(transform(), {scale.x + PULSE_GROWTH, scale.y, scale.z}, PULSE_SECONDS)
        .SetEase(Ease::InCubic)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUnscaledTime();
}

void FeedbackButton::GoToFeedback() {
    Browser::OpenURL(url);
}

}  // namespace rotavo
