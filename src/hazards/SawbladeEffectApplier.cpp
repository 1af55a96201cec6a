/*
 * Collisions push and cut what the blade touches, while Update turns the time spent touching into
 * wear. The enter and exit callbacks set isHitting; from it Update adds up hitTime, clears it
 * after a long enough rest and jams the blade once the limit is passed. Explosions and other
 * blades end in the same DestroySawblade, after which the broken flag shuts off both cutting and
 * wear.
 */
#include "hazards/SawbladeEffectApplier.h"

#include "hazards/HazardSmoke.h"
#include "missions/MissionManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace rotavo {

using namespace platform;

void SawbladeEffectApplier::Reflect(Fields& fields) {
    fields.Field("bladeHitAudioSource", bladeHitAudioSource);
    fields.Field("sawbladeSoundLayers", sawbladeSoundLayers);
    fields.Field("brokenAudioSource", brokenAudioSource);
    fields.Field("smokeParticles", smokeParticles);
    fields.Field("hitForce", hitForce, Range::NON_NEGATIVE);
    fields.Property("broken", [this] { return broken; });
}

void SawbladeEffectApplier::Start() {
    blade = GetComponent<CircleCollider2D>();
    soundMask = Layers::GetMask(sawbladeSoundLayers,
                                "Saw blade \"" + gameObject().Name() + "\": sawbladeSoundLayers");
}

void SawbladeEffectApplier::OnCollisionEnter2D(const Collision2D& collision) {
    if (broken) return;
    GameObject& other = collision.gameObject();
    Rigidbody2D* body = other.GetComponent<Rigidbody2D>();
    // A thing without a rigidbody is neither pushed nor sent the effect, yet touching it still
    // counts as cutting time. With a body, a contact normal of (0, 1) and a hitForce of 250 give
    // an impulse of (250, 0) at that point.
    if (body) {
        // Along the blade's rim: the normal turned a quarter back.
        for (const ContactPoint2D& contact : collision.contacts)
            body->AddForceAtPosition(Vector2{contact.normal.y, -contact.normal.x} * hitForce,
                                     contact.point, ForceMode2D::Impulse);
    }
    isHitting = true;
    if (AudioSource* cutting = bladeHitAudioSource.Get()) cutting->Play();
    if (body) EffectReceiver::Send(other, EffectMessage::SAWBLADE);
}

void SawbladeEffectApplier::OnCollisionExit2D(const Collision2D& /*collision*/) {
    isHitting = false;
}

void SawbladeEffectApplier::Update() {
    AudioSource* cutting = bladeHitAudioSource.Get();
    CircleCollider2D* circle = blade.Get();
    if (cutting && cutting->IsPlaying() && !(circle && circle->IsTouchingLayers(soundMask)))
        cutting->Pause();
    if (broken) return;
    if (isHitting) {
        hitTime += Time::DeltaTime();
        hitTimeCooldown = 0.f;
    } else {
        hitTimeCooldown += Time::DeltaTime();
        // Short gaps do not clear the wear: 1.2 s of cutting, 0.3 s off and 0.9 s more make 2.1 s
        // and jam the blade, while a gap of 0.6 s starts the count from zero.
        if (hitTimeCooldown > REST_SECONDS) {
            hitTime = 0.f;
            hitTimeCooldown = 0.f;
            return;
        }
    }
    if (hitTime > JAM_SECONDS) DestroySawblade();
}

void SawbladeEffectApplier::DestroySawblade() {
    // Explosions, blades and wear can all call this, so the guard keeps the smoke, sound and
    // mission event to one time.
    if (broken) return;
    broken = true;
    if (AudioSource* cutting = bladeHitAudioSource.Get()) cutting->Stop();
    // Free-wheeling: no drive and no brake.
    const JointMotor2D freeWheel{.motorSpeed = 0.f, .maxMotorTorque = 0.f};
    if (HingeJoint2D* hinge = GetComponent<HingeJoint2D>())
        hinge->SetMotor(freeWheel);
    else if (WheelJoint2D* wheel = GetComponent<WheelJoint2D>())
        wheel->SetMotor(freeWheel);
    AttachSmoke(smokeParticles, transform(), SMOKE_SCALE);
    if (AudioSource* crunch = brokenAudioSource.Get()) crunch->Play();
    MissionManager::Event(MissionEvent(MissionEventType::DESTROY_SAWBLADE));
}

}  // namespace rotavo
