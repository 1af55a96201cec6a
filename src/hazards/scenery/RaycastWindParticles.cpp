/*
 * Casts a ray straight down each frame and keeps one dust emitter at the point it hits, emitting
 * more the nearer that point is. Start resolves the layer mask and the PlayerLogic above this
 * object, which Update then relies on. The emitter is made from the template at the first usable
 * hit and reused from then on.
 */
#include "hazards/scenery/RaycastWindParticles.h"

#include "helicopter/PlayerLogic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleEmitter.h"

namespace rotavo {

using namespace platform;

void RaycastWindParticles::Reflect(Fields& fields) {
    fields.Field("minDistance", minDistance, Range::POSITIVE);
    fields.Field("emissionRate", emissionRate, Range::NON_NEGATIVE);
    fields.Field("mask", mask);
    fields.Field("dust", dust);
    fields.Field("collideWithTriggers", collideWithTriggers);
    fields.Field("usePlayerState", usePlayerState);
}

void RaycastWindParticles::Start() {
    player = gameObject().GetComponentInParent<PlayerLogic>();
    layerMask_ = Layers::GetMask(mask, gameObject().Name() + ": RaycastWindParticles mask");
}

void RaycastWindParticles::SetRate(float rate) {
    // Does nothing until the first usable hit has made the emitter.
    if (ParticleEmitter* emitter = particleInstance.Get()) emitter->emissionRate = rate;
}

void RaycastWindParticles::Update() {
    Vector2 origin = transform().Position().XY();
    RaycastHit2D hit = Physics2D::Raycast(origin, {0.f, -1.f}, minDistance, layerMask_);
    PlayerLogic* helicopter = player.Get();
    // With no PlayerLogic above, or with usePlayerState off, the dust ignores whether the player
    // is dead.
    bool dead = usePlayerState && helicopter && helicopter->IsDead();
    if (dead || !hit) {
        SetRate(0.f);
        return;
    }
    Collider2D* surface = hit.collider.Get();
    // A trigger that does not count, or this object's own collider, ends the frame here and leaves
    // the emitter's rate and place as they were.
    if (surface->IsTrigger() && !collideWithTriggers) return;
    if (&surface->gameObject() == &gameObject()) return;

    float distance = Vector2::Distance(origin, hit.point);
    Vector3 at{hit.point.x, hit.point.y, 0.f};
    if (!particleInstance) {
        const Template* source = dust.Get();
        GameObject* made = source ? Templates::Instantiate(*source) : nullptr;
        if (!made) return;
        particleInstance = made->GetComponentInChildren<ParticleEmitter>();
        if (!particleInstance) return;
    }
    ParticleEmitter& emitter = *particleInstance.Get();
    emitter.transform().SetPosition(at);
    // The ray is no longer than minDistance, so the difference does not go negative. With the
    // defaults, a surface 1 below gives (4 - 1) x 10 = 30.
    emitter.emissionRate = (minDistance - distance) * emissionRate;
}

}  // namespace rotavo
