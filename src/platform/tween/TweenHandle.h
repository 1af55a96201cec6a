#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace rotavo::platform {

// What game code holds of a running tween. Every call is safe after the tween ended or was
// killed: settings are then ignored and IsActive() is false. Settings are meant for the frame the
// tween is created in; changed later, they apply from then on.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // count -1 plays endlessly; Yoyo plays every second loop backwards.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // Real time: runs on while the time scale is 0 (pause menus).
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // A number to kill tweens by (Tweens::KillById); 0 is no id.
    TweenHandle& SetId(int id);
    // The tween ends, without completing, when this object is destroyed. Tweens of transforms
    // have their object as target already.
    TweenHandle& SetTarget(GameObject& target);
    TweenHandle& OnComplete(std::function<void()> callback);

    // Neither finished nor killed.
    bool IsActive() const;
    // Stops the tween where it is, or with complete = true first jumps to its end value and runs
    // its completion callback (endless tweens just stop).
    void Kill(bool complete = false);

protected:
    friend class Tweens;
    std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace rotavo::platform
