/*
 * Cycles an electric field by a clock and sends an EMP to whatever stays in the trigger zone while
 * the field is up. Update adds up stateTime and hands over to Idle or Firing, which set the state,
 * restart the clock and switch the child bolts together. The trigger callback looks only at state,
 * so the bolts show the field but do not decide who is hit.
 */
#include "hazards/environment/EmpCannon.h"

#include "hazards/EffectReceiver.h"
#include "hazards/environment/Lightning.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace rotavo {

using namespace platform;

void EmpCannon::Reflect(Fields& fields) {
    fields.Field("idleTime", idleTime, Range::SECONDS);
    fields.Field("fireTime", fireTime, Range::SECONDS);
    fields.Property("state", [this] { return std::string(EnumName(state)); });
}

void EmpCannon::Start() {
    audioSource = GetComponent<AudioSource>();
    Idle();
}

void EmpCannon::Update() {
    stateTime += Time::DeltaTime();
    if (state == EmpCannonState::IDLE && stateTime > idleTime) Firing();
    // Also in the frame the field went up: a zero fireTime gives a one-frame field.
    if (state == EmpCannonState::FIRING && stateTime > fireTime) Idle();
}

void EmpCannon::Idle() {
    state = EmpCannonState::IDLE;
    stateTime = 0.f;
    SetBolts(false);
}

void EmpCannon::Firing() {
    state = EmpCannonState::FIRING;
    stateTime = 0.f;
    SetBolts(true);
    if (AudioSource* zap = audioSource.Get()) zap->Play();
}

// Update tests only for IDLE and FIRING, so the cycle cannot restart itself from this state.
void EmpCannon::Disabled() {
    state = EmpCannonState::DISABLED;
    stateTime = 0.f;
    SetBolts(false);
    if (AudioSource* zap = audioSource.Get()) zap->Stop();
}

void EmpCannon::SetBolts(bool on) {
    // Inactive children are included so that a bolt on a switched-off object gets the new state as
    // well.
    for (Lightning* bolt : gameObject().GetComponentsInChildren<Lightning>(Inactive::Include))
        bolt->state = on ? Lightning::LightningState::ON : Lightning::LightningState::OFF;
}

void EmpCannon::OnTriggerStay2D(Collider2D& other) {
    if (state != EmpCannonState::FIRING) return;
    // The whole helicopter answers, whichever of its parts is in the field.
    EffectReceiver::Send(other.transform().Root().gameObject(), EffectMessage::EMP);
}

}  // namespace rotavo
