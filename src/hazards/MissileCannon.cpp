/*
 * Cycles through IDLE, ATTACK and RELOAD, with SPAWNED as a waiting state before them. The player
 * in the trigger starts a volley, whose shots and following reload are sequences that each wait
 * out their own time. FixedUpdate ends the reload and swings the barrel by reversing its hinge
 * motor. With randomizeAngle the cannon stays in SPAWNED, its motor off, until a random delay is
 * over.
 */
#include "hazards/MissileCannon.h"

#include <cmath>

#include "level/LevelConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/ParticleEmitter.h"
#include "progress/Constants.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void MissileCannon::Reflect(Fields& fields) {
    fields.Field("missileCount", missileCount, Range::NON_NEGATIVE);
    fields.Field("launchClips", launchClips);
    fields.Field("missile", missile);
    fields.Field("reloadTime", reloadTime, Range::SECONDS);
    fields.Field("idleLightColor", idleLightColor);
    fields.Field("attackLightColor", attackLightColor);
    fields.Field("reloadLightColor", reloadLightColor);
    fields.Field("randomizeAngle", randomizeAngle);
    fields.Field("minDelay", minDelay, Range::SECONDS);
    fields.Field("maxDelay", maxDelay, Range::SECONDS);
    // The two are the bounds of the random start delay.
    fields.Require(minDelay <= maxDelay, {"minDelay", "maxDelay"}, "minDelay is above maxDelay");
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void MissileCannon::Start() {
    startTime = Time::FixedElapsed();
    if (Transform* found = transform().Find(BARREL)) barrel = &found->gameObject();
    if (Transform* light = transform().Find(LIGHT))
        flashingLight = light->gameObject().GetComponent<ParticleEmitter>();
    missileSpawnPoint1 = transform().Find(SPAWN_POINT_1);
    missileSpawnPoint2 = transform().Find(SPAWN_POINT_2);
    // Comes after the light is found, since ChangeState colours it. In SPAWNED neither the trigger
    // nor FixedUpdate does anything.
    Spawned();
    audioSource = GetComponent<AudioSource>();
    if (!randomizeAngle) {
        Idle();
        return;
    }
    // The barrel is not driven during the delay; StartDelay switches the motor on again.
    if (HingeJoint2D* hinge = BarrelHinge()) hinge->SetUseMotor(false);
    StartSequence(StartDelay(Random::Shared().Range(minDelay, maxDelay)));
}

void MissileCannon::Spawned() {
    ChangeState(MissileCannonState::SPAWNED, idleLightColor);
}

void MissileCannon::Idle() {
    ChangeState(MissileCannonState::IDLE, idleLightColor);
}

void MissileCannon::Attack() {
    // Leaving IDLE at once keeps the next OnTriggerStay2D from starting a second volley.
    ChangeState(MissileCannonState::ATTACK, attackLightColor);
    for (int i = 0; i < missileCount; ++i) {
        // Even shots leave from the first point and odd ones from the second: three missiles go
        // first, second, first, at 0, 1 and 2 intervals.
        const Ref<Transform>& muzzle = i % 2 == 0 ? missileSpawnPoint1 : missileSpawnPoint2;
        StartSequence(ShootMissile(muzzle, static_cast<float>(i) * VOLLEY_INTERVAL));
    }
    // Counted from now, like the shots. With three missiles the last goes at 2 intervals and the
    // reload begins at 3 intervals plus ATTACK_SECONDS.
    StartSequence(Reload(ATTACK_SECONDS + static_cast<float>(missileCount) * VOLLEY_INTERVAL));
}

// Covers just the wait before RELOAD; FixedUpdate leaves it again once reloadTime has passed.
Sequence MissileCannon::Reload(float wait) {
    co_await WaitForSeconds{wait};
    ChangeState(MissileCannonState::RELOAD, reloadLightColor);
    // Replaces the configured time with a new random one at each reload.
    if (randomizeAngle) reloadTime = Random::Shared().Range(MIN_RANDOM_RELOAD, MAX_RANDOM_RELOAD);
}

// The reference is taken by value, so the coroutine holds its own across the wait, and it is
// resolved afterwards: a null spawn point then ends the shot.
Sequence MissileCannon::ShootMissile(Ref<Transform> spawnPoint, float wait) {
    co_await WaitForSeconds{wait};
    AudioSource* source = audioSource.Get();
    if (const SoundRef* clip = Utils::GetRandom(launchClips); clip && source)
        source->PlayOneShot(*clip);
    const Template* prototype = missile.Get();
    Transform* muzzle = spawnPoint.Get();
    if (!prototype || !muzzle) co_return;
    // The missile takes its angle from the barrel where it points after the wait, so a volley can
    // fan out as the barrel swings.
    float rotation = barrel ? barrel->transform().Rotation() : transform().Rotation();
    GameObject* launched = Templates::Instantiate(*prototype, muzzle->Position(), rotation);
    // In a mirrored module the missile is turned about its up axis and flies the other way.
    if (launched && transform().LossyScale().x < 0.f) {
        Vector3 scale = launched->transform().LocalScale();
        // Flipping x and z together is a half turn about y, not a mirroring: (1, 1, 1) becomes
        // (-1, 1, -1).
        launched->transform().SetLocalScale({-scale.x, scale.y, -scale.z});
    }
}

Sequence MissileCannon::StartDelay(float seconds) {
    // Kept for Sweep, which leaves this time out of its first interval.
    delay = seconds;
    co_await WaitForSeconds{seconds};
    if (HingeJoint2D* hinge = BarrelHinge()) hinge->SetUseMotor(true);
    // Goes to RELOAD, not IDLE, so the first volley has to wait for a reload as well.
    co_await Reload(0.f);
}

void MissileCannon::OnTriggerStay2D(Collider2D& other) {
    if (other.gameObject().CompareTag(Constants::TAG_PLAYER) && LevelConfig::IsRunning() &&
        state == MissileCannonState::IDLE)
        Attack();
}

void MissileCannon::FixedUpdate() {
    // The state's time stands still while the level is not running, so a reload does not finish
    // then.
    if (!LevelConfig::IsRunning() || state == MissileCannonState::SPAWNED) return;
    stateTime += Time::FixedDeltaTime();
    if (state == MissileCannonState::RELOAD && stateTime > reloadTime) Idle();
    Sweep();
}

void MissileCannon::Sweep() {
    HingeJoint2D* hinge = BarrelHinge();
    if (!hinge) return;
    float angle = hinge->JointAngle();
    float t = LevelTime();
    // The delay is used until this first passes and is then zeroed, so later intervals are
    // measured from the last reversal alone.
    if (t - delay - lastMotorUpdateTime > SWEEP_REVERSE_SECONDS) {
        delay = 0.f;
        JointLimitState2D limit = hinge->LimitState();
        // Compared with the angle one step earlier: a barrel that has hardly moved is held by
        // something and turns back as it would at a limit.
        bool blocked = std::fabs(angle - lastAngleValue) < BLOCKED_DEGREES;
        if (limit == JointLimitState2D::UpperLimit || limit == JointLimitState2D::LowerLimit ||
            blocked) {
            // Moves on just at a reversal. The barrel then has SWEEP_REVERSE_SECONDS to get clear
            // of the limit, where it would otherwise flip again on the next step.
            lastMotorUpdateTime = t;
            JointMotor2D motor = hinge->Motor();
            motor.motorSpeed = -motor.motorSpeed;
            hinge->SetMotor(motor);
        }
    }
    // Stored on each sweep, even when the interval is not yet over, so the test above compares
    // neighbouring steps.
    lastAngleValue = angle;
}

void MissileCannon::OnDisable() {
    if (HingeJoint2D* hinge = BarrelHinge()) hinge->SetUseMotor(false);
    if (ParticleEmitter* light = flashingLight.Get()) light->Stop();
}

void MissileCannon::ChangeState(MissileCannonState next, Color light) {
    state = next;
    stateTime = 0.f;
    if (ParticleEmitter* lamp = flashingLight.Get()) lamp->startColor = light;
}

// Null without a barrel or a hinge on it; the callers check for that.
HingeJoint2D* MissileCannon::BarrelHinge() const {
    return barrel ? barrel->GetComponent<HingeJoint2D>() : nullptr;
}

float MissileCannon::LevelTime() const {
    // Subtracted before the cast, so the float has to hold just the time since Start.
    return static_cast<float>(Time::FixedElapsed() - startTime);
}

}  // namespace rotavo
