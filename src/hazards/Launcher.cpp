/*
 * Runs a state machine on a single timer: RELOAD lasts until reloadDelay, ATTACKING is the warning
 * until attackDelay, and ATTACK fires and goes back to RELOAD. Update and SetDirection both
 * advance it through Tick. The state methods set the light along with the state. No branch of Tick
 * leaves DEAD, so a wrecked launcher stops there.
 */
#include "hazards/Launcher.h"

#include <cmath>

#include "hazards/HazardSmoke.h"
#include "level/LevelConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"
#include "services/Utils.h"
#include "services/logging/Log.h"

namespace rotavo {

using namespace platform;

namespace {

// Degrees counter-clockwise from the positive x axis, within -180 to 180: (0, 1) gives 90.
float Heading(Vector2 v) {
    return std::atan2(v.y, v.x) * RAD2DEG;
}

}  // namespace

void Launcher::Reflect(Fields& fields) {
    fields.Field("launcher", launcher);
    fields.Field("direction", direction);
    fields.Field("projectile", projectile);
    fields.Field("force", force, Range::NON_NEGATIVE);
    fields.Field("reloadDelay", reloadDelay, Range::SECONDS);
    fields.Field("attackDelay", attackDelay, Range::SECONDS);
    fields.Field("launchSounds", launchSounds);
    fields.Field("smoke", smoke);
    fields.Field("brokenAudioSource", brokenAudioSource);
    fields.Field("light", light);
    fields.Field("idleLightColor", idleLightColor);
    fields.Field("attackLightColor", attackLightColor);
    fields.Field("reloadLightColor", reloadLightColor);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void Launcher::Start() {
    audioSource = GetComponent<AudioSource>();
    if (GameObject* lamp = light.Get()) flashingLight = lamp->GetComponent<ParticleEmitter>();
    Idle();
}

void Launcher::Update() {
    Tick(Time::DeltaTime());
}

void Launcher::SetDirection(Vector3 pos) {
    if (Transform* aim = direction.Get()) aim->SetPosition(pos);
    // Adds the frame's time to the timer on top of what Update adds.
    Tick(Time::DeltaTime());
}

void Launcher::Tick(float seconds) {
    // Leaving IDLE takes a running level. In RELOAD the call just sets the same state and light
    // again and leaves the timer alone.
    if (LevelConfig::IsRunning() &&
        (state == GrenadeLauncherState::IDLE || state == GrenadeLauncherState::RELOAD))
        Reload();
    // Counted from the first reload on, so the first shot gets its full warning too.
    if (state != GrenadeLauncherState::IDLE) timer += seconds;
    // The timer restarts for each phase and any overshoot is dropped, so with the defaults shots
    // come slightly more than 2 + 1 = 3 seconds apart.
    if (state == GrenadeLauncherState::RELOAD && timer > reloadDelay) {
        timer = 0.f;
        Attacking();
    }
    // Not an else branch of the test below: an ATTACK set here fires in the same tick.
    if (state == GrenadeLauncherState::ATTACKING && timer > attackDelay) {
        state = GrenadeLauncherState::ATTACK;
        timer = 0.f;
    }
    if (state == GrenadeLauncherState::ATTACK) Fire();
}

void Launcher::Fire() {
    Transform* muzzle = launcher.Get();
    Transform* aim = direction.Get();
    const Template* grenade = projectile.Get();
    // A missing part skips the shot but not the reload, so the beat goes on.
    if (muzzle && aim && grenade) {
        // From the aim point to the muzzle: with the muzzle at (5, 2) and the aim at (4, 2) the
        // line is (1, 0), a shot to the right.
        Vector3 line = muzzle->Position() - aim->Position();
        float length = line.Length();
        dir = length > 0.f ? line / length : Vector3{};
        // Turned from the muzzle's bearing (seen from the origin) onto the line of fire.
        float rotation = Heading(dir.XY()) - Heading(muzzle->Position().XY());
        // A muzzle at (0, 5) firing to the right gives 0 - 90 = -90 degrees.
        GameObject* shot = Templates::Instantiate(*grenade, muzzle->Position(), rotation);
        if (Rigidbody2D* body = shot ? shot->GetComponent<Rigidbody2D>() : nullptr)
            body->AddForce(dir.XY() * force, ForceMode2D::Impulse);
        if (const SoundRef* clip = Utils::GetRandom(launchSounds); clip && audioSource)
            audioSource->PlayOneShot(*clip);
    }
    // A shot forced by Attack can arrive with time already on the timer; clearing it gives the
    // next reload its full length.
    timer = 0.f;
    Reload();
}

void Launcher::Idle() {
    state = GrenadeLauncherState::IDLE;
    ShowLight(idleLightColor);
}

void Launcher::Reload() {
    state = GrenadeLauncherState::RELOAD;
    ShowLight(reloadLightColor);
}

void Launcher::Attacking() {
    state = GrenadeLauncherState::ATTACKING;
    ShowLight(attackLightColor);
}

void Launcher::Dead() {
    state = GrenadeLauncherState::DEAD;
    if (ParticleEmitter* lamp = flashingLight.Get()) lamp->Stop();
}

void Launcher::DestroyLauncher() {
    // A second explosion would otherwise add another smoke and play the sound again.
    if (state == GrenadeLauncherState::DEAD) return;
    Log::Debug("DestroyLauncher");
    Dead();
    AttachSmoke(smoke, transform());
    if (AudioSource* crunch = brokenAudioSource.Get()) crunch->Play();
}

void Launcher::ShowLight(Color color) {
    if (ParticleEmitter* lamp = flashingLight.Get()) lamp->startColor = color;
}

}  // namespace rotavo
