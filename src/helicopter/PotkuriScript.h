#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

class PlayerLogic;

// A rotor blade: a small budget of seconds of grinding contact before it breaks and the
// helicopter dies. It throws what it grinds against upwards, and sparks once the helicopter is
// damaged.
class PotkuriScript : public platform::Component {
public:
    // Seconds of contact before armour; each armour level adds as much again.
    static constexpr float BASE_HEALTH = 0.25f;
    static constexpr platform::Vector2 GRIND_PUSH{0.f, 1800.f};
    // Chance per frame of a spark from a damaged helicopter's blade.
    static constexpr float SPARK_CHANCE = 0.05f;
    // The grinding sound pauses this long after the last contact.
    static constexpr float SOUND_HOLD_SECONDS = 0.1f;

    // Seconds of contact left, and the budget at the start.
    float health = BASE_HEALTH;
    float maxHealth = BASE_HEALTH;
    platform::Ref<PlayerLogic> player;
    // Taken from the helicopter.
    platform::TemplateRef sparksParticleSystem;
    platform::Ref<platform::AudioSource> sparkAudioSource;
    platform::Ref<platform::AudioSource> bladeHitAudioSource;
    // Seconds since the last grinding contact.
    float soundTimer = 0.f;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void Update() override;
    void OnCollisionStay2D(const platform::Collision2D& collision) override;

private:
    bool HelicopterAlive() const;
};

}  // namespace rotavo
