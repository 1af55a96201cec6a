#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rotavo {

// Trembles about where it stood on its first frame (a running engine, a loose sheet).
class ShakeSprite : public platform::Component {
public:
    float shakeAmount = 1.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    platform::Vector3 restPosition_;
};

}  // namespace rotavo
