/*
 * Builds a sequence by adding parts to the SequenceTween behind the handle. Intervals and
 * callbacks are both Pause tweens, one with a length and the other with only a completion
 * callback. When the sequence is gone, the calls add nothing.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/tween/SequenceTween.h"
#include "platform/tween/Tweens.h"

namespace rotavo::platform {

namespace {

// A stretch of time with nothing to animate: intervals and callbacks of a sequence.
class Pause final : public Tween {
protected:
    // Nothing to show, but GoTo still keeps the time and fires onComplete.
    void Apply(float /*progress*/) override {}
};

}  // namespace

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    // The cast is unchecked, so the handle must have been made for a SequenceTween.
    auto sequence = std::static_pointer_cast<SequenceTween>(Lock());
    if (!sequence) return *this;
    // A null result from Adopt adds no part and leaves the timeline as it was.
    if (std::shared_ptr<Tween> part = Tweens::Adopt(tween)) sequence->Add(std::move(part));
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto sequence = std::static_pointer_cast<SequenceTween>(Lock())) {
        auto pause = std::make_shared<Pause>();
        // A negative length would pull the sequence's end back over earlier parts.
        pause->duration = std::max(seconds, 0.f);
        sequence->Add(std::move(pause));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto sequence = std::static_pointer_cast<SequenceTween>(Lock())) {
        auto call = std::make_shared<Pause>();
        // The duration stays 0, so the callback fires when the time reaches this point, and the
        // next part starts at the same moment.
        call->onComplete = std::move(callback);
        sequence->Add(std::move(call));
    }
    return *this;
}

}  // namespace rotavo::platform
