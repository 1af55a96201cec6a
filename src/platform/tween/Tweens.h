#pragma once

#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenSequence.h"

namespace rotavo::platform {

// Which way a rotation tween turns.
enum class RotateMode {
    Shortest,  // the short way round (350 -> 10 turns 20 degrees)
    Full,      // through the raw difference (0 -> 720 turns twice)
};

// The tweening library: value animations advanced once per frame after LateUpdate by the
// TweenModule, on scaled time unless asked otherwise. A tween starts on the frame it is made,
// reads its start value when its delay has passed, and is dropped when it completes, is killed
// or loses its target object. The curve is DEFAULT_EASE unless set.
//
//   Tweens::Scale(t, {2, 2, 1}, 0.25f).SetEase(Ease::OutCubic).SetLoops(2, LoopType::Yoyo);
class Tweens {
public:
    // Transforms: the tween's target is the transform's object.
    static TweenHandle Move(Transform& transform, Vector3 to, float duration);
    static TweenHandle MoveY(Transform& transform, float to, float duration);
    static TweenHandle MoveLocal(Transform& transform, Vector3 to, float duration);
    static TweenHandle MoveLocalX(Transform& transform, float to, float duration);
    static TweenHandle MoveLocalY(Transform& transform, float to, float duration);
    static TweenHandle Scale(Transform& transform, Vector3 to, float duration);
    static TweenHandle Rotate(Transform& transform, float degrees, float duration,
                              RotateMode mode = RotateMode::Shortest);
    static TweenHandle RotateLocal(Transform& transform, float degrees, float duration,
                                   RotateMode mode = RotateMode::Shortest);

    // Any value through a getter (read at the start) and a setter: colours of renderers and
    // materials, audio pitch and volume, widths... Give the tween a target (SetTarget) when
    // the setter reaches into an object that may be destroyed first.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                          Vector2 to, float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                          Vector3 to, float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                          Color to, float duration);
    // From a given start: only a setter is needed (an audio pitch fading in from silence).
    static TweenHandle FromTo(float from, float to, std::function<void(float)> setter,
                              float duration);
    static TweenHandle FromTo(Color from, Color to, std::function<void(Color)> setter,
                              float duration);

    static TweenSequence NewSequence();

    // complete = true: jump to the end values and run the completion callbacks first.
    static int Kill(GameObject& target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static void KillAll();
    // Top-level tweens still running (a sequence counts once).
    static int ActiveCount();

    // Tween system side.
    static void Update(float scaledSeconds, float unscaledSeconds);
    // Takes a tween out of the top-level list, for a sequence to own.
    static std::shared_ptr<Tween> Adopt(const TweenHandle& tween);
};

}  // namespace rotavo::platform
