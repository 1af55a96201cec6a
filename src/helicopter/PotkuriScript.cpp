/*
 * Wears a rotor blade down by contact time and passes the result to the helicopter. The physics
 * callback spends health and resets the sound timer; the frame update compares the remaining share
 * with the helicopter's thresholds for smoke and sparks, and ends its life when nothing is left.
 * Contact counts only while a living helicopter is found above the blade.
 */
#include "helicopter/PotkuriScript.h"

#include "helicopter/PlayerLogic.h"
#include "helicopter/SparkEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"

namespace rotavo {

using namespace platform;

void PotkuriScript::Reflect(Fields& fields) {
    fields.Field("sparkAudioSource", sparkAudioSource);
    fields.Field("bladeHitAudioSource", bladeHitAudioSource);
}

void PotkuriScript::Start() {
    player = gameObject().GetComponentInParent<PlayerLogic>();
    if (PlayerLogic* helicopter = player.Get())
        sparksParticleSystem = helicopter->sparksParticleSystem;
    int armor = GlobalPlayerState::Instance().SelectedRotavo().Armor;
    // Armour 2 gives 0.25 + 0.25 * 2 = 0.75 seconds of contact, so sparks start below 0.5625
    // seconds left and smoke below 0.375.
    maxHealth = BASE_HEALTH + BASE_HEALTH * static_cast<float>(armor);
    health = maxHealth;
}

bool PotkuriScript::HelicopterAlive() const {
    const PlayerLogic* helicopter = player.Get();
    return helicopter && !helicopter->IsDead();
}

void PotkuriScript::OnCollisionStay2D(const Collision2D& collision) {
    if (!HelicopterAlive()) return;
    if (collision.rigidbody) collision.rigidbody->AddForce(GRIND_PUSH);
    // Called once per physics step in contact, so the step's length turns health into a budget in
    // seconds.
    health -= Time::FixedDeltaTime();
    SparkEffect::AtContacts(sparksParticleSystem, collision);
    if (AudioSource* grind = bladeHitAudioSource.Get(); grind && !grind->IsPlaying()) grind->Play();
    soundTimer = 0.f;
}

void PotkuriScript::Update() {
    if (PlayerLogic* helicopter = player.Get()) {
        float left = health / maxHealth;
        if (left < PlayerLogic::SMOKE_HEALTH) helicopter->Smoking();
        // The flag sits on the helicopter, so one worn blade lets its other blades spark too.
        if (left < PlayerLogic::SPARKS_HEALTH) helicopter->sparks = true;
        if (!helicopter->IsDead() && helicopter->sparks &&
            Random::Shared().Value() < SPARK_CHANCE) {
            SparkEffect::At(sparksParticleSystem, transform().Position().XY());
            if (AudioSource* spark = sparkAudioSource.Get()) spark->Play();
        }
        if (health <= 0.f) helicopter->Die(true);
    }
    // Contact sets this back to zero, so gaps of up to 0.1 seconds do not interrupt the grinding
    // sound.
    soundTimer += Time::DeltaTime();
    if (soundTimer > SOUND_HOLD_SECONDS)
        if (AudioSource* grind = bladeHitAudioSource.Get(); grind && grind->IsPlaying())
            grind->Pause();
}

}  // namespace rotavo
