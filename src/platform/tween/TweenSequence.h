#pragma once

#include <functional>

#include "platform/tween/TweenHandle.h"

namespace rotavo::platform {

// A tween made of tweens played one after another (Tweens::NewSequence). Appended tweens leave
// the tween system's own list and play when the sequence reaches them; an endless tween plays
// once inside a sequence. The sequence's own ease defaults to linear.
class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;
    using TweenHandle::TweenHandle;

    TweenSequence& Append(const TweenHandle& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
};

}  // namespace rotavo::platform
