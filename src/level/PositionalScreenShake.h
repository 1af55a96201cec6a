#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

class PlayerLogic;

// Shakes the camera while the helicopter is near a noisy object, the harder the closer.
class PositionalScreenShake : public platform::Component {
public:
    // Closer than this the shake grows no more (at the object's very position it would be
    // endless).
    static constexpr float MIN_DISTANCE = 0.5f;

    float range = 5.f;
    float intensity = 0.02f;
    platform::Ref<PlayerLogic> player;

    void Reflect(platform::Fields& fields) override;
    void Update() override;

    // The shake for a helicopter `distance` away in a frame of `deltaTime` seconds; 0 out of range.
    float ShakeAt(float distance, float deltaTime) const;
};

}  // namespace rotavo
