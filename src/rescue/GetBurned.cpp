/*
 * Remembers the figure's own colours at the start, then switches its parts between those and the
 * burned tint as explosions, burns and washing call in.
 */
#include "rescue/GetBurned.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "rescue/AttachedEffect.h"

namespace rotavo {

using namespace platform;

void GetBurned::Reflect(Fields& fields) {
    fields.Field("burnedEffect", burnedEffect);
    fields.Field("burnedColor", burnedColor);
}

void GetBurned::Start() {
    // The figure's own parts only: taken before the smoke is attached.
    for (SpriteRenderer* renderer :
         gameObject().GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
        parts.push_back({renderer, renderer->color});
    // The effect is stopped at once, so the figure stays free of smoke until ApplyExplosionEffect
    // plays it.
    smoke = AttachEffect(burnedEffect, transform());
    if (ParticleEmitter* puffs = smoke.Get()) puffs->Stop();
}

void GetBurned::Update() {
    stateTime += Time::DeltaTime();
}

void GetBurned::ApplyExplosionEffect() {
    stateTime = 0.f;
    isBurned = true;
    if (ParticleEmitter* puffs = smoke.Get()) puffs->Play();
    Tint(true);
}

// Leaves the smoke as it is: a burn after an explosion does not stop the puffs.
void GetBurned::ApplyBurnedEffect() {
    stateTime = 0.f;
    isBurned = true;
    Tint(true);
}

void GetBurned::NotBurned() {
    stateTime = 0.f;
    isBurned = false;
    if (ParticleEmitter* puffs = smoke.Get()) puffs->Stop();
    Tint(false);
}

// Restores from the recorded colour, not the current one, so several burns in a row still wash off
// completely.
void GetBurned::Tint(bool burned) {
    for (const Part& part : parts)
        if (SpriteRenderer* renderer = part.renderer.Get())
            renderer->color = burned ? burnedColor : part.oc;
}

}  // namespace rotavo
