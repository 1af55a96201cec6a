#pragma once

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace rotavo {

// What the UI's entry tweens share: the tween's delay, length, curve and loops. They run on real
// time, so menus animate while the game is paused.
class EntryTween : public platform::Component {
public:
    float delaySeconds = 0.f;
    float duration = 0.3f;
    int loops = 1;
    platform::LoopType loopType = platform::LoopType::Restart;
    platform::Ease easeType = platform::Ease::OutBack;

    void Reflect(platform::Fields& fields) override;

protected:
    platform::TweenHandle& Configure(platform::TweenHandle& tween) const;
};

}  // namespace rotavo
