#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class Rigidbody2D;
}

// A scrap blown about by the wind, trailing a fading streak. After its time it stops where it
// is, and once as long again has passed it is gone.
class WindDebris : public platform::Component {
public:
    platform::Vector2 timeToLiveBetween{2.f, 4.f};
    platform::Color color = platform::Color::White();
    platform::Color endColor{1.f, 1.f, 1.f, 0.f};
    platform::Ref<platform::Rigidbody2D> rb;
    float stateTime = 0.f;
    float timeToLive = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
};

}  // namespace rotavo
