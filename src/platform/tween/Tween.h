#pragma once

#include <functional>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace rotavo::platform {

enum class LoopType { Restart, Yoyo };

// One animation over time: a delay, then `loops` plays of `duration` seconds. Time-addressable
// (GoTo), so a sequence can drive it forwards and backwards. Owned by the tween system; game code
// holds a TweenHandle.
class Tween {
public:
    static constexpr double ENDLESS = std::numeric_limits<double>::infinity();

    virtual ~Tween() = default;

    Ease ease = DEFAULT_EASE;
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    int id = 0;  // 0: none
    std::function<void()> onComplete;

    void SetTarget(GameObject& target);
    // A tween with a target ends, silently, when the target's object is destroyed.
    bool TargetLost() const { return hasTarget_ && !target_; }
    GameObject* Target() const { return target_.Get(); }

    double TotalDuration() const;
    // Shows the value at `time` seconds since the tween was created; fires onComplete when the
    // time first reaches the end.
    void GoTo(double time);
    // Forgets the last time shown, so the next GoTo counts as a fresh pass (sequence loops).
    void Rewind();

    double elapsed = 0.0;  // driven by the tween system for top-level tweens
    bool killed = false;
    bool Finished() const { return finished_; }

protected:
    // The first time the delay has passed: read start values.
    virtual void Begin() {}
    virtual void Apply(float easedProgress) = 0;
    // A new loop began (sequences rewind their parts).
    virtual void LoopStarted() {}

private:
    Ref<GameObject> target_;
    bool hasTarget_ = false;
    bool begun_ = false;
    bool finished_ = false;
    int lastLoop_ = -1;
    double lastTime_ = -ENDLESS;
};

}  // namespace rotavo::platform

ROTAVO_ENUM_NAMES(rotavo::platform::LoopType, "Restart", "Yoyo");
