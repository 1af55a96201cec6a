#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenHandle.h"

namespace rotavo {

namespace platform {
class AudioSource;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class AltitudeWarning;
class ControlScheme;
class LevelConfig;

// The controller of the player's helicopter: its states, the altitude ceiling and its stall, the
// facing of the fuselage and somersault detection. The first enabled ControlScheme of the
// helicopter turns input into forces.
class PlayerLogic : public platform::Component {
public:
    enum class PlayerState { SPAWNED, IDLE, MOVING, DEAD, STALLING };

    // The floor used when the scene has no level run controller.
    static constexpr float DEFAULT_CHOPPER_MIN_Y = -3.5f;
    static constexpr const char* BODY_NAME = "Body";
    static constexpr const char* RAFT_TAG = "Raft";
    // Targets within this many units either side of the helicopter do not turn it.
    static constexpr float FACING_DEAD_ZONE = 1.f;
    static constexpr float ENGINE_PITCH_MOVING = 1.2f;
    static constexpr float ENGINE_PITCH_IDLE = 1.f;
    static constexpr float ENGINE_PITCH_STALLING = 0.5f;
    static constexpr float ENGINE_PITCH_SECONDS = 0.5f;
    static constexpr float ONE_SHOT_VOLUME = 0.65f;
    // The oil splash appears this far below the jet that hit the helicopter.
    static constexpr float OIL_SPLASH_DROP = 3.f;

    PlayerState state = PlayerState::SPAWNED;
    float stateTime = 0.f;
    float chopperMaxY = 10.f;
    // Read from the level; below it the helicopter drowns.
    float chopperMinY = DEFAULT_CHOPPER_MIN_Y;
    // Seconds a stall lasts after its last cause.
    float stallAmount = 1.f;
    // A stationary helicopter does not fly.
    bool stationary = false;
    float bodyScale = 1.f;
    bool isFlipped = false;
    bool doingSomeraultForward = false;
    bool doingSomersaultBackward = false;
    platform::Ref<platform::GameObject> raft;
    // The people the fuselage turns to: the objects tagged "Ukko".
    std::vector<platform::Ref<platform::GameObject>> humans;
    bool carrying = false;
    platform::Ref<ControlScheme> controls;
    // Damage flash, 1 fading to 0; the fuselage's "_FlashAmount" follows it.
    float flashAmount = 0.f;
    // Seconds since the last collision damage.
    float damageTimer = 0.f;
    platform::Ref<LevelConfig> levelConfig;
    platform::Ref<AltitudeWarning> altitudeWarning;
    platform::Ref<platform::AudioSource> helicopterSound;
    // For one-shot sounds.
    platform::Ref<platform::AudioSource> audioSource;
    platform::TemplateRef oilSplashEffect;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The main body, or null on a helicopter without one.
    platform::Rigidbody2D* RigidBody() const { return rigidBody.Get(); }
    void SetStationary(bool value);
    bool IsDead() const;
    bool IsCarrying() const { return carrying; }
    // Starts or prolongs a stall: no lift for `stallAmount` seconds. The argument is not used.
    void Stalling();
    void Stalling(float amount);
    // Lists every person present as a facing target.
    void UpdateHumanTargets();
    // A particle of another object's emitter (an oil jet) hit the helicopter.
    void OnParticleCollision(platform::GameObject& emitter);

private:
    void Idle();
    void Moving();
    void Facing();
    // The raft, else the nearest person; null when the person list had to be rebuilt first.
    platform::GameObject* FacingTarget();
    void DetectSomersault();
    void TweenEnginePitch(float pitch);

    platform::Ref<platform::Rigidbody2D> rigidBody;
    platform::Ref<platform::GameObject> rotavoBody;
    platform::Ref<platform::SpriteRenderer> bodyRenderer;
    platform::TweenHandle pitchTween;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::PlayerLogic::PlayerState, "SPAWNED", "IDLE", "MOVING", "DEAD",
                  "STALLING");
