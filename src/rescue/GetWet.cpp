/*
 * Starts the drops when the object enters the sea, washes off burns through GetBurned on the same
 * object, and stops the drops once the time is up.
 */
#include "rescue/GetWet.h"

#include "missions/MissionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEmitter.h"
#include "progress/Constants.h"
#include "rescue/AttachedEffect.h"
#include "rescue/GetBurned.h"

namespace rotavo {

using namespace platform;

void GetWet::Reflect(Fields& fields) {
    fields.Field("maxWetTime", maxWetTime, Range::SECONDS);
    fields.Field("waterDropEffect", waterDropEffect);
}

void GetWet::Start() {
    waterDrops = AttachEffect(waterDropEffect, transform());
    if (ParticleEmitter* drops = waterDrops.Get()) drops->Stop();
}

void GetWet::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag(Constants::TAG_SEA)) return;
    // Time runs from entering the sea, not from leaving it: with a limit of 3 s, a second entry
    // after 2 s keeps the drops going until just past 5 s.
    stateTime = 0.f;
    isWet = true;
    if (ParticleEmitter* drops = waterDrops.Get()) drops->Play();
    GetBurned* burns = GetComponent<GetBurned>();
    if (!burns || !burns->isBurned) return;
    // Nothing here resets cleansed, so a person burned again is washed again but sends no second
    // event.
    if (!cleansed) {
        MissionManager::Event(MissionEvent(MissionEventType::PERSON_CLEANSED));
        cleansed = true;
    }
    burns->NotBurned();
}

void GetWet::Update() {
    stateTime += Time::DeltaTime();
    if (isWet && stateTime > maxWetTime) {
        stateTime = 0.f;
        isWet = false;
        if (ParticleEmitter* drops = waterDrops.Get()) drops->Stop();
    }
}

}  // namespace rotavo
