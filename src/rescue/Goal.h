#pragma once

#include <vector>

#include "platform/audio/SoundRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace rotavo {

namespace platform {
class AudioSource;
}

class LevelConfig;

// The raft's landing zone: a person that reaches it while the level runs is saved, paid for and
// celebrated with coins and confetti.
class Goal : public platform::Component {
public:
    // The celebration effects clean up after this long.
    static constexpr float EFFECT_LIFETIME = 5.f;

    // A coin spray (Coin::Spray) at its template's offset from the goal.
    platform::TemplateRef coinEffect;
    platform::TemplateRef confettiEffect;
    std::vector<platform::SoundRef> onGoalSounds;

    void Reflect(platform::Fields& fields) override;
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    // The effect at its template's offset from the goal, for a few seconds.
    void Celebrate(const platform::TemplateRef& effect);

    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<LevelConfig> levelConfig;
};

}  // namespace rotavo
