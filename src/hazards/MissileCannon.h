#pragma once

#include <vector>

#include "hazards/StatusLight.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
class HingeJoint2D;
class ParticleEmitter;
}  // namespace platform

// A missile cannon: its barrel sweeps to and fro; when the helicopter comes into its detection
// zone it fires a volley from its two muzzles in turn, then reloads.
class MissileCannon : public platform::Component {
public:
    enum class MissileCannonState { SPAWNED, IDLE, ATTACK, RELOAD };

    static constexpr float VOLLEY_INTERVAL = 0.6f;
    // After the volley's last launch the cannon waits this long before it reloads.
    static constexpr float ATTACK_SECONDS = 1.5f;
    static constexpr float MIN_RANDOM_RELOAD = 1.f;
    static constexpr float MAX_RANDOM_RELOAD = 3.f;
    // The barrel reverses at most this often, at a limit or when it is blocked.
    static constexpr float SWEEP_REVERSE_SECONDS = 2.f;
    static constexpr float BLOCKED_DEGREES = 0.1f;
    static constexpr const char* BARREL = "Barrel";
    static constexpr const char* LIGHT = "Barrel/Light";
    static constexpr const char* SPAWN_POINT_1 = "Barrel/MissileSpawnPoint1";
    static constexpr const char* SPAWN_POINT_2 = "Barrel/MissileSpawnPoint2";

    int missileCount = 3;
    std::vector<platform::SoundRef> launchClips;
    platform::TemplateRef missile;
    float reloadTime = 2.f;
    MissileCannonState state = MissileCannonState::IDLE;
    platform::Color idleLightColor = StatusLight::IDLE;
    platform::Color attackLightColor = StatusLight::ATTACK;
    platform::Color reloadLightColor = StatusLight::RELOAD;
    float stateTime = 0.f;
    platform::Ref<platform::ParticleEmitter> flashingLight;
    platform::Ref<platform::GameObject> barrel;
    platform::Ref<platform::Transform> missileSpawnPoint1;
    platform::Ref<platform::Transform> missileSpawnPoint2;
    // Each cannon starts sweeping after its own random delay and reloads for a random time.
    bool randomizeAngle = false;
    float minDelay = 1.f;
    float maxDelay = 10.f;
    float lastMotorUpdateTime = 0.f;
    float lastAngleValue = 0.f;
    float delay = 0.f;
    platform::Ref<platform::AudioSource> audioSource;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(platform::Collider2D& other) override;
    void OnDisable() override;

    void Spawned();
    void Idle();
    void Attack();
    platform::Sequence Reload(float wait);
    platform::Sequence ShootMissile(platform::Ref<platform::Transform> spawnPoint, float wait);
    platform::Sequence StartDelay(float seconds);

private:
    void ChangeState(MissileCannonState next, platform::Color light);
    void Sweep();
    platform::HingeJoint2D* BarrelHinge() const;
    // Seconds since the cannon came into the level.
    float LevelTime() const;

    double startTime = 0.0;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::MissileCannon::MissileCannonState, "SPAWNED", "IDLE", "ATTACK", "RELOAD");
