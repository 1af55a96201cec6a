#pragma once

#include <vector>

#include "hazards/EffectReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace platform

// Soot after an explosion or a burn: the figure darkens (and smokes after an explosion) until a
// dip in the sea washes it clean.
class GetBurned : public platform::Component, public EffectReceiver {
public:
    platform::TemplateRef burnedEffect;
    bool isBurned = false;
    platform::Color burnedColor{0.35f, 0.3f, 0.28f, 1.f};
    float stateTime = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void ApplyExplosionEffect() override;
    void ApplyBurnedEffect() override;
    void NotBurned();

private:
    // Every part of the figure, with its colour at start (`oc`).
    struct Part {
        platform::Ref<platform::SpriteRenderer> renderer;
        platform::Color oc;
    };

    void Tint(bool burned);

    platform::Ref<platform::ParticleEmitter> smoke;
    std::vector<Part> parts;
};

}  // namespace rotavo
