/*
 * Passes settings on to a tween through a weak pointer that is locked for each call, so a handle
 * does not keep its tween alive. When the tween is gone the setters do nothing, and they return
 * the handle either way so that calls can be chained.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>

namespace rotavo::platform {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Lock()) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = Lock()) t->delay = std::max(seconds, 0.f);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (auto t = Lock()) {
        // Any negative count becomes -1, which means endless, and 0 becomes 1.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
    if (auto t = Lock()) t->unscaledTime = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetId(int id) {
    if (auto t = Lock()) t->id = id;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject& target) {
    if (auto t = Lock()) t->SetTarget(target);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = Lock()) t->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    auto t = Lock();
    return t && !t->killed && !t->Finished() && !t->TargetLost();
}

void TweenHandle::Kill(bool complete) {
    auto t = Lock();
    if (!t || t->killed) return;
    // Set before GoTo, so a completion callback that kills the same tween returns at once.
    t->killed = true;
    double total = t->TotalDuration();
    // Going to the total time applies the end value and runs onComplete. An endless tween has an
    // infinite total and no end to go to.
    if (complete && std::isfinite(total)) t->GoTo(total);
}

}  // namespace rotavo::platform
