#pragma once

#include "hazards/EffectReceiver.h"
#include "hazards/birds/SeagullState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class Animator;
class Rigidbody2D;
}  // namespace platform

// A seagull on a rock: once the helicopter comes within 10 units it takes off and, carrying its
// own weight, hovers from one random point above its perch to the next for the rest of the run.
// An explosion knocks it out of the air.
class RockSeagull : public platform::Component, public EffectReceiver {
public:
    static constexpr float TAKE_OFF_DISTANCE = 10.f;
    static constexpr float TARGET_REACHED = 0.5f;
    static constexpr float TARGET_HALF_WIDTH = 1.f;
    static constexpr int TARGET_MIN_HEIGHT = 5;
    static constexpr int TARGET_MAX_HEIGHT = 13;

    // Template data.
    float moveForce = 10.f;
    platform::TemplateRef featherParticleSystem;

    // Run state.
    SeagullState state = SeagullState::SLEEP;
    float mass = 0.f;
    platform::Vector3 startPosition;
    platform::Vector3 target;
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::Rigidbody2D> rigidBody;
    platform::Ref<platform::Animator> animator;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    void Burned();
    void ApplyExplosionEffect() override { Burned(); }

private:
    void Sleep();
    void Attack();
    void PickTarget();
    void SetTrigger(const char* trigger);
};

}  // namespace rotavo
