#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Switches another object on and off in a timed sequence, a fixed number of times; a sample of
// sequences and references for the sample scene.
class SampleBlinker : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;
    float interval = 0.5f;
    int blinks = 4;
    int blinksDone = 0;

    void Reflect(platform::Fields& fields) override;
    void Start() override;

private:
    platform::Sequence Blink();
};

}  // namespace rotavo
