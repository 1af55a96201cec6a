#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sequence.h"

namespace rotavo {

class SelectRotavo;

namespace platform {
class AudioSource;
}

// The hangar's coin counter: a burst of coins and a jingle when a video has paid.
class CoinsWithAddButton : public platform::Component {
public:
    static constexpr int JINGLE_COUNT = 3;
    static constexpr float JINGLE_INTERVAL = 0.125f;

    void Start() override;

    void PlayCoinEffect();

private:
    platform::Sequence Jingle();

    platform::Ref<SelectRotavo> selectRotavo;
    platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace rotavo
