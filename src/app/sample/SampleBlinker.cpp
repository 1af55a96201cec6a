/*
 * Start launches a coroutine that toggles the target after each wait.
 */
#include "app/sample/SampleBlinker.h"

namespace rotavo {

using namespace platform;

void SampleBlinker::Reflect(Fields& fields) {
    fields.Field("target", target);
    fields.Field("interval", interval, Range::SECONDS);
    fields.Field("blinks", blinks, Range::NON_NEGATIVE);
    fields.Property("blinksDone", [this] { return blinksDone; });
}

void SampleBlinker::Start() {
    StartSequence(Blink());
}

// A missing target still uses up a blink, so the sequence ends. Four blinks at 0.5 seconds take
// about two seconds.
Sequence SampleBlinker::Blink() {
    while (blinksDone < blinks) {
        co_await WaitForSeconds{interval};
        if (GameObject* object = target.Get()) object->SetActive(!object->ActiveSelf());
        ++blinksDone;
    }
}

}  // namespace rotavo
