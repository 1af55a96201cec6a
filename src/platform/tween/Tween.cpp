#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace rotavo::platform {

namespace {
// Frame times are floats; a tween whose end is this close counts as ended.
constexpr double END_TOLERANCE = 1e-6;
}  // namespace

void Tween::SetTarget(GameObject& target) {
    target_.Reset(&target);
    hasTarget_ = true;
}

double Tween::TotalDuration() const {
    if (loops < 0) return ENDLESS;
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void Tween::Rewind() {
    lastTime_ = -ENDLESS;
    lastLoop_ = -1;
}

void Tween::GoTo(double time) {
    if (TargetLost()) return;
    double total = TotalDuration();
    double previous = lastTime_;
    lastTime_ = time;
    bool before = time < delay;
    bool after = time >= total - END_TOLERANCE;
    bool wasAfter = previous >= total - END_TOLERANCE;
    // Outside its window a tween shows a value only when the time crosses an edge, so the parts
    // of a sequence do not fight over a shared target.
    if (before && (previous < delay || !begun_)) return;
    if (after && wasAfter) return;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    int loop = 0;
    double fraction = 0.0;
    if (after) {
        loop = std::max(loops - 1, 0);
        fraction = 1.0;
    } else if (!before && duration > 0.f) {
        double t = (time - delay) / duration;
        loop = static_cast<int>(std::floor(t));
        fraction = t - loop;
    }
    if (loop != lastLoop_) {
        lastLoop_ = loop;
        LoopStarted();
    }
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0 - fraction;
    Apply(Evaluate(ease, static_cast<float>(fraction)));
    if (after) {
        finished_ = true;
        if (onComplete) onComplete();
    }
}

}  // namespace rotavo::platform
