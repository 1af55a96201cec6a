/*
 * Gives a scrap of debris a random lifetime, fades its trail over that time, then stops it in
 * place and removes it after as long again. Start draws the lifetime that both the fade and the
 * checks in Update depend on.
 */
#include "hazards/scenery/WindDebris.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"

namespace rotavo {

using namespace platform;

void WindDebris::Reflect(Fields& fields) {
    fields.Field("timeToLiveBetween", timeToLiveBetween);
    fields.Field("color", color);
    fields.Field("endColor", endColor);
    fields.Property("stateTime", [this] { return stateTime; });
    fields.Property("timeToLive", [this] { return timeToLive; });
}

void WindDebris::Start() {
    rb = GetComponent<Rigidbody2D>();
    // Drawn before the trail check, since Update needs it even for a scrap without a trail.
    timeToLive = Random::Shared().Range(timeToLiveBetween.x, timeToLiveBetween.y);
    TrailRenderer* trail = GetComponent<TrailRenderer>();
    if (!trail) return;
    // A material of its own: every scrap fades on its own clock.
    auto material = std::make_shared<Material>();
    material->color = color;
    trail->SetSharedMaterial(material);
    // Both functions hold the shared pointer, so the material lives at least as long as they do.
    Tweens::To([material] { return material->color; }, [material](Color c) { material->color = c; },
               endColor, timeToLive)
        .SetTarget(gameObject());
}

void WindDebris::Update() {
    stateTime += Time::DeltaTime();
    Rigidbody2D* body = rb.Get();
    bool frozen = body && body->IsKinematic();
    // With a lifetime of 3 the scrap stops after 3 seconds and goes after 6. A body that is
    // already kinematic is left alone.
    if (stateTime > timeToLive && body && !frozen) {
        // Cleared because a kinematic body would carry on at the velocity it had.
        body->SetVelocity({});
        body->SetAngularVelocity(0.f);
        body->SetBodyType(RigidbodyType2D::Kinematic);
        frozen = true;
    }
    // A scrap without a body has nothing to stop and just waits out the time.
    if (stateTime > 2.f * timeToLive && (frozen || !body)) Destroy(gameObject());
}

}  // namespace rotavo
