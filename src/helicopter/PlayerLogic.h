#pragma once

#include <vector>

#include "hazards/EffectReceiver.h"
#include "level/LootCrate.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/tween/TweenHandle.h"

namespace rotavo {

namespace platform {
class Animator;
class AudioSource;
class HingeJoint2D;
class ParticleEmitter;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform

class AltitudeWarning;
class ArmorIndicator;
class ControlScheme;
class Human;
class LevelConfig;
class MissionEvent;
class MissionManager;
class WinchHook;

// The controller of the player's helicopter: its states, the altitude ceiling and its stall, the
// facing of the fuselage, somersault detection, health, death and drowning, the hanging ladder
// and the bookkeeping of the people it carries. The first enabled ControlScheme of the helicopter
// turns input into forces.
class PlayerLogic : public platform::Component, public EffectReceiver {
public:
    enum class PlayerState { SPAWNED, IDLE, MOVING, DEAD, STALLING };
    using LootType = LootCrate::LootType;

    // The floor used when the scene has no level run controller.
    static constexpr float DEFAULT_CHOPPER_MIN_Y = -3.5f;
    static constexpr const char* BODY_NAME = "Body";
    // Targets within this many units either side of the helicopter do not turn it.
    static constexpr float FACING_DEAD_ZONE = 1.f;
    static constexpr float ENGINE_PITCH_MOVING = 1.2f;
    static constexpr float ENGINE_PITCH_IDLE = 1.f;
    static constexpr float ENGINE_PITCH_STALLING = 0.5f;
    static constexpr float ENGINE_PITCH_SECONDS = 0.5f;
    static constexpr float ONE_SHOT_VOLUME = 0.65f;
    // The oil splash appears this far below the jet that hit the helicopter.
    static constexpr float OIL_SPLASH_DROP = 3.f;
    static constexpr const char* LADDER_NAME = "Ladder";
    // The one fuselage child that stays on the wreck.
    static constexpr const char* KEPT_WRECK_CHILD = "Rudolf";
    static constexpr const char* DEAD_PARAMETER = "Dead";
    // Seconds of white flash after a hit; no damage is taken meanwhile.
    static constexpr float FLASH_SECONDS = 0.25f;
    // Health fractions below which the blades spark and the helicopter smokes.
    static constexpr float SPARKS_HEALTH = 0.75f;
    static constexpr float SMOKE_HEALTH = 0.5f;
    // The engine winds down over this time after death; then the helicopter is removed.
    static constexpr float WIND_DOWN_SECONDS = 5.f;
    static constexpr float DROWN_SECONDS = 1.f;
    static constexpr float EMP_SCREEN_SHAKE = 0.038f;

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
    // The player's rank when last compared; a higher one shows the rank-up effect.
    int currentRank = -1;
    // Shown on the helicopter when the rank rises.
    platform::TemplateRef rankUpEffect;
    platform::Ref<platform::GameObject> raft;
    // The people the fuselage turns to.
    std::vector<platform::Ref<Human>> humans;
    bool carrying = false;
    platform::Ref<ControlScheme> controls;
    // Base health in the template; after set-up the current health.
    int health = 1;
    // Base health + the selected model's armour.
    int maxHealth = 1;
    // Damage this helicopter has taken, and how much of it was flying into something that is
    // no hazard (the rig, the raft), for the run summary.
    int hitsTaken = 0;
    int crashesTaken = 0;
    // Contact speed above which a collision hurts.
    float chopperDamageVelocity = 3.f;
    // Shown by the shop's armour bar instead, when above 0.
    float visualDamageVelocity = -1.f;
    // Minimum seconds between two collision damages.
    float damageImmunityTime = 0.5f;
    // Damage flash, 1 fading to 0; the fuselage's "_FlashAmount" follows it. Blocks damage.
    float flashAmount = 0.f;
    // Seconds since the last collision damage.
    float damageTimer = 0.f;
    // The rotor blades throw sparks.
    bool sparks = false;
    bool smoking = false;
    std::vector<platform::SoundRef> hitClips;
    // Copied at contact points.
    platform::TemplateRef sparksParticleSystem;
    // Created at the helicopter when it dies with an explosion.
    platform::TemplateRef explosionEffect;
    // The hanging ladder's rung.
    platform::TemplateRef ladderRung;
    std::vector<platform::Ref<platform::ParticleEmitter>> smokeParticleSystems;
    std::vector<platform::Ref<platform::Animator>> allAnimators;
    // The child "Ladder" the rungs hang from, and the top rung's hinge.
    platform::Ref<platform::GameObject> ladderParent;
    platform::Ref<platform::HingeJoint2D> firstLadderJoint;
    platform::Ref<LevelConfig> levelConfig;
    platform::Ref<MissionManager> missionManager;
    platform::Ref<AltitudeWarning> altitudeWarning;
    platform::Ref<ArmorIndicator> armorIndicator;
    platform::Ref<WinchHook> winchHook;
    platform::Ref<platform::AudioSource> helicopterSound;
    // For one-shot sounds.
    platform::Ref<platform::AudioSource> audioSource;
    platform::TemplateRef oilSplashEffect;

    void Reflect(platform::Fields& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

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
    void OnParticleCollision(platform::GameObject& emitter) override;

    // Hard knocks, explosions and flames; ignored while the helicopter flashes from a hit.
    void TakeDamage(int damage = 1);
    void Die(bool explode = true);
    // Below the floor: the engine cuts out, and a second later the helicopter is dead.
    void Drown();
    // Removes the helicopter object (a detached wreck stays).
    void Destroy();
    void StartSparks();
    // Starts the smoke emitters, once.
    void Smoking();
    // An EMP hit stalls a vulnerable model.
    void ApplyEmpEffect() override;
    void OnPersonDamage(Human& person);
    // A person has grabbed the ladder or the winch hook.
    void OnGrab(Human& person);
    // A person's grab joint is gone.
    void OnLooseGrip(Human& person);
    void OnSave(Human& person);
    // The pickups pay through the helicopter, which tells the missions; both return the coins.
    int CollectLootCrate(LootType type);
    int OnTraverseHardRoute();

private:
    platform::Sequence DrownDelay();
    void BuildLadder();
    // The ladder, the rope and the people held on them pass through the fuselage and the rotor:
    // swung up against the blades they would grind them and be thrown upwards, dragging the
    // helicopter with them, and a chain that caught on the fuselage would wind round it.
    void LetOwnPartsThrough();
    void LetThrough(Human& person, bool through);
    void SetUpHealth();
    void UpdateArmorIndicator();
    // The fuselage and the ladder fall free as wreckage.
    void LeaveWreckage();
    void LaunchEvent(const MissionEvent& event);
    void ShowRankUp();
    void Idle();
    void Moving();
    void Facing();
    // The raft, else the nearest person; null when the person list had to be rebuilt first.
    platform::GameObject* FacingTarget();
    void DetectSomersault();
    platform::TweenHandle& TweenEnginePitch(float pitch, float seconds = ENGINE_PITCH_SECONDS);

    platform::Ref<platform::Rigidbody2D> rigidBody;
    platform::Ref<platform::GameObject> rotavoBody;
    platform::Ref<platform::SpriteRenderer> bodyRenderer;
    platform::TweenHandle pitchTween;
    platform::TweenHandle flashTween;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::PlayerLogic::PlayerState, "SPAWNED", "IDLE", "MOVING", "DEAD",
                  "STALLING");
