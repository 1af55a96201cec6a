/*
 * Places tweens end to end on one timeline and drives each with the time counted from its own
 * start.
 */
#include "platform/tween/SequenceTween.h"

namespace rotavo::platform {

void SequenceTween::Add(std::shared_ptr<Tween> part) {
    // An endless part would make the total infinite and leave later parts unreachable.
    if (part->loops < 0) part->loops = 1;
    // The old end is the new start: after 2 seconds, a part with delay 0.5 and duration 1 starts
    // at 2 and moves the end to 3.5.
    double start = duration;
    duration = static_cast<float>(start + part->TotalDuration());
    parts_.push_back({std::move(part), start});
}

void SequenceTween::Apply(float progress) {
    double time = static_cast<double>(progress) * duration;
    for (const Part& part : parts_)
        if (!part.tween->killed) part.tween->GoTo(time - part.start);
}

void SequenceTween::LoopStarted() {
    // Without this, parts that had reached their end would not count as starting afresh in the new
    // loop.
    for (const Part& part : parts_) part.tween->Rewind();
}

}  // namespace rotavo::platform
