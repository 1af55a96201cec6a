#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// Turns its object at a steady rate; a sample of per-frame behaviour for the sample scene.
class SampleSpinner : public platform::Component {
public:
    float degreesPerSecond = 90.f;

    void Reflect(platform::Fields& fields) override;
    void Update() override;
};

}  // namespace rotavo
