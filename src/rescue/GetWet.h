#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class ParticleEmitter;
}

// Drips for a while after a dip in the sea; the dip also washes off burns (counted for the
// missions the first time only).
class GetWet : public platform::Component {
public:
    float maxWetTime = 3.f;
    platform::TemplateRef waterDropEffect;
    bool isWet = false;
    float stateTime = 0.f;
    // The object has already counted as cleansed once.
    bool cleansed = false;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Ref<platform::ParticleEmitter> waterDrops;
};

}  // namespace rotavo
