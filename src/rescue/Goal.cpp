/*
 * Turns the arrival of a tagged person into a rescue while the level is running. The person is
 * settled on the raft first through Human::OnSave, then the level books the rescue and returns the
 * number of coins to spray. Confetti and a random sound follow. Without a LevelConfig at Start,
 * arrivals are ignored.
 */
#include "rescue/Goal.h"

#include "level/Coin.h"
#include "level/LevelConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/physics/Collider2D.h"
#include "progress/Constants.h"
#include "rescue/Human.h"
#include "services/Utils.h"

namespace rotavo {

using namespace platform;

void Goal::Reflect(Fields& fields) {
    fields.Field("coinEffect", coinEffect);
    fields.Field("confettiEffect", confettiEffect);
    fields.Field("onGoalSounds", onGoalSounds);
}

void Goal::Start() {
    audioSource = GetComponent<AudioSource>();
    levelConfig = LevelConfig::instance;
    if (!levelConfig) Logger::Warning("Unable to find LevelConfig");
}

void Goal::OnTriggerEnter2D(Collider2D& other) {
    GameObject& arrival = other.gameObject();
    LevelConfig* level = levelConfig.Get();
    if (!arrival.CompareTag(Constants::TAG_PEOPLE) || !level ||
        level->levelState != LevelConfig::LevelState::RUNNING)
        return;

    Human* person = arrival.GetComponent<Human>();
    // This removes the people tag, so further contacts by the same person fail the tag test above
    // and are not paid again.
    if (person) person->OnSave(gameObject());

    // An arrival with the tag but no Human still gets here, and person is then null.
    const int coins = level->OnSave(person);
    Coin::Spray(coinEffect, transform().Position(), coins);
    Celebrate(confettiEffect);
    if (AudioSource* source = audioSource.Get())
        if (const SoundRef* clip = Utils::GetRandom(onGoalSounds)) source->PlayOneShot(*clip);
}

void Goal::Celebrate(const TemplateRef& effect) {
    const Template* source = effect.Get();
    // Made below the goal, so the template's own position is its offset from the goal and the
    // first burst already comes out there.
    GameObject* instance = source ? Templates::Instantiate(*source, &transform()) : nullptr;
    // Without a template or an instance the confetti is skipped, and the rescue still counts.
    if (!instance) return;
    instance->transform().SetRotation(0.f);
    platform::Destroy(*instance, EFFECT_LIFETIME);
}

}  // namespace rotavo
