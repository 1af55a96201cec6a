/*
 * Turns trigger contacts into splashes and buoyancy. Entering colliders spawn the splash template
 * once, scaled by their speed, while colliders that stay inside are pushed towards the float line
 * on each stay callback. Both paths take the surface height from WaterTop, which depends on the
 * box found in Awake.
 */
#include "rescue/Sea.h"

#include <cmath>

#include "helicopter/PlayerLogic.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "rescue/SeaSplash.h"

namespace rotavo {

using namespace platform;

namespace {

// True for a direct child of a ladder-tagged object that lacks the tag itself. Such parts splash
// without sound, so a ladder dipping in is not heard once per part.
bool IsLadderPart(const GameObject& object) {
    const Transform* parent = object.transform().Parent();
    return parent && parent->gameObject().CompareTag(PlayerLogic::LADDER_TAG) &&
           !object.CompareTag(PlayerLogic::LADDER_TAG);
}

}  // namespace

void Sea::Reflect(Fields& fields) {
    fields.Field("seaSplash", seaSplash);
}

void Sea::Awake() {
    box = GetComponent<BoxCollider2D>();
    if (!box) Logger::Warning("Sea \"" + gameObject().Name() + "\" has no BoxCollider2D");
}

// Scaled by the absolute value, so a mirrored object keeps its surface on top. Box height 4, scale
// 0.5 and position 2 give 2 + 1 = 3; without a box the position itself counts.
float Sea::WaterTop() const {
    const float halfHeight =
        box ? box->Size().y * 0.5f * std::fabs(transform().LossyScale().y) : 0.f;
    return transform().Position().y + halfHeight;
}

void Sea::OnTriggerEnter2D(Collider2D& other) {
    Splash(other);
}

void Sea::Splash(Collider2D& other) {
    const Template* source = seaSplash.Get();
    if (!source) return;
    GameObject* splash = Templates::Instantiate(*source);
    if (!splash) return;
    const Rigidbody2D* ownBody = other.GetComponent<Rigidbody2D>();
    const float impact = ownBody ? ownBody->Velocity().Length() : DEFAULT_IMPACT_SPEED;
    // The template's rate is meant per unit of speed: a rate of 10 at impact 2.5 becomes 25.
    if (auto* emitter = splash->GetComponentInChildren<ParticleEmitter>())
        emitter->emissionRate *= impact;
    if (!IsLadderPart(other.gameObject()))
        if (auto* sound = splash->GetComponent<SeaSplash>()) sound->Init(impact);
    splash->transform().SetPosition(
        {other.transform().Position().x, WaterTop() + SPLASH_HEIGHT, 0.f});
}

void Sea::OnTriggerStay2D(Collider2D& other) {
    Rigidbody2D* floating = other.GetComponent<Rigidbody2D>();
    if (!floating) return;
    // With the surface at 3, a body at 2.5 has depth 1 and is lifted with 20 times its mass; at 4
    // the depth is -0.5 and it is pulled down with 10 times its mass. The mass factor gives light
    // and heavy bodies the same acceleration.
    const float depth = WaterTop() + FLOAT_LINE - other.transform().Position().y;
    floating->AddForce({0.f, depth * floating->Mass() * LIFT_PER_UNIT});
    floating->SetDrag(WATER_DRAG);
    floating->SetAngularDrag(WATER_ANGULAR_DRAG);
}

}  // namespace rotavo
