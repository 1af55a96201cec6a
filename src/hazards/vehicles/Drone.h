#pragma once

#include "hazards/EffectReceiver.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"

namespace rotavo {

namespace platform {
class Animator;
class Rigidbody2D;
}  // namespace platform

// A hovering drone: it cancels its own weight and patrols up and down (or left and right)
// between two limits around where it started. Solid knocks wear it out, an explosion kills it
// at once; then it drops, blows up and falls burning.
class Drone : public platform::Component, public EffectReceiver {
public:
    enum class DroneState { IDLE, DEAD };

    // Turning at a limit: a little more or less lift than the weight, or a sideways push (N).
    static constexpr float RISE_FACTOR = 1.1f;
    static constexpr float SINK_FACTOR = 0.9f;
    static constexpr float SIDEWAYS_PUSH = 30.f;
    // The least time between two turns, so a drone beyond a limit turns once, not every step.
    static constexpr float MIN_HOVER_UPDATE_TIME = 1.f;
    static constexpr float EXPLODE_DELAY = 0.3f;

    bool vertical = true;
    // Solid contacts it survives, plus one.
    int health = 2;
    platform::TemplateRef explosion;
    platform::TemplateRef smoke;
    // Offsets from the starting point; only y counts for a vertical drone, only x otherwise.
    platform::Vector2 maxPosition{1.f, 1.f};
    platform::Vector2 minPosition{-1.f, -1.f};
    float maxSpeed = 1.f;
    platform::Vector2 hoverForce;
    float hoverUpdateTime = 2.f;
    platform::Vector2 originalPosition;
    DroneState state = DroneState::IDLE;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void ApplyExplosionEffect() override { SetDead(); }

    // Lift that holds the drone and heads it up (or right) when `upOrLeft`, else down (or left).
    void UpdateHoverForce(bool upOrLeft);
    void SetDead();
    platform::Sequence Explode(float delay);

private:
    void Patrol();
    void LimitSpeed();

    platform::Ref<platform::Rigidbody2D> rb;
    platform::Ref<platform::Animator> anim;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Drone::DroneState, "IDLE", "DEAD");
