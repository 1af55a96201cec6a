#pragma once

#include <vector>

#include "hazards/EffectReceiver.h"
#include "hazards/StatusLight.h"
#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace rotavo {

namespace platform {
class AudioSource;
class ParticleEmitter;
}  // namespace platform

// A grenade launcher: lobs a grenade along a fixed line at a steady beat while the level runs,
// whether the helicopter is near or not. Yellow light while reloading, red just before a shot.
// An explosion wrecks it for good.
class Launcher : public platform::Component, public EffectReceiver {
public:
    enum class GrenadeLauncherState { IDLE, RELOAD, ATTACKING, ATTACK, DEAD };

    // The muzzle, and a point behind it that gives the line of fire.
    platform::Ref<platform::Transform> launcher;
    platform::Ref<platform::Transform> direction;
    platform::TemplateRef projectile;
    float force = 10.f;
    float reloadDelay = 2.f;
    float attackDelay = 1.f;
    std::vector<platform::SoundRef> launchSounds;
    GrenadeLauncherState state = GrenadeLauncherState::IDLE;
    platform::TemplateRef smoke;
    platform::Ref<platform::AudioSource> brokenAudioSource;
    // The object with the status light's emitter.
    platform::Ref<platform::GameObject> light;
    platform::Vector3 dir;
    float timer = 0.f;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Color idleLightColor = StatusLight::IDLE;
    platform::Color attackLightColor = StatusLight::ATTACK;
    platform::Color reloadLightColor = StatusLight::RELOAD;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;

    void Idle();
    void Reload();
    void Attacking();
    void Dead();
    // Fires on the next frame.
    void Attack() { state = GrenadeLauncherState::ATTACK; }
    // Aims through `pos` and runs one frame of the launcher at once.
    void SetDirection(platform::Vector3 pos);
    void DestroyLauncher();
    void ApplyExplosionEffect() override { DestroyLauncher(); }

private:
    void Tick(float seconds);
    void Fire();
    void ShowLight(platform::Color color);

    platform::Ref<platform::ParticleEmitter> flashingLight;
};

}  // namespace rotavo

ROTAVO_ENUM_NAMES(rotavo::Launcher::GrenadeLauncherState, "IDLE", "RELOAD", "ATTACKING", "ATTACK",
                  "DEAD");
