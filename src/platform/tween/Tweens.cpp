/*
 * Creates tweens, keeps them in one shared list and advances them with the frame's time. The
 * transform helpers, To and FromTo wrap a setter, and a getter where the start must be read, into
 * a ValueTween, which Start appends to the list. The caller gets a handle built on a weak pointer,
 * so it is the list, or a sequence that adopted the tween, that keeps it alive. Update and the
 * filtered kills walk a copy of the list because callbacks may change it, and Update sweeps out
 * what is over afterwards.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/tween/SequenceTween.h"
#include "platform/tween/ValueTween.h"

namespace rotavo::platform {

namespace {

std::vector<std::shared_ptr<Tween>>& active() {
    // A function-local static is built on first use, so a tween started during another file's
    // static initialisation still finds a constructed list.
    static std::vector<std::shared_ptr<Tween>> tweens;
    return tweens;
}

TweenHandle Start(std::shared_ptr<Tween> tween, float duration) {
    // A negative duration counts as zero.
    tween->duration = std::max(duration, 0.f);
    // The weak pointer must be taken before the push below, which moves the shared pointer out and
    // leaves it empty.
    std::weak_ptr<Tween> handle = tween;
    active().push_back(std::move(tween));
    return TweenHandle(std::move(handle));
}

// The getter is only stored here; ValueTween::Begin calls it later, so a change to the value
// between creation and begin is picked up as the start. A null target leaves the tween bound to no
// object, and shortestAngle has an effect only when T is float.
template <class T>
TweenHandle Value(std::function<T()> getter, std::function<void(T)> setter, T to, float duration,
                  GameObject* target = nullptr, bool shortestAngle = false) {
    auto tween = std::make_shared<ValueTween<T>>();
    tween->getter = std::move(getter);
    tween->setter = std::move(setter);
    tween->end = to;
    tween->shortestAngle = shortestAngle;
    if (target) tween->SetTarget(*target);
    return Start(std::move(tween), duration);
}

// Leaves the getter empty, which is what makes ValueTween::Begin keep the start given here instead
// of reading one.
template <class T>
TweenHandle FromValue(T from, T to, std::function<void(T)> setter, float duration) {
    auto tween = std::make_shared<ValueTween<T>>();
    tween->setter = std::move(setter);
    tween->start = from;
    tween->end = to;
    return Start(std::move(tween), duration);
}

// Returns how many tweens this call killed. Tweens that a completion callback starts are not in
// the snapshot, so they survive even if they match.
int KillWhere(bool complete, const std::function<bool(const Tween&)>& matches) {
    int count = 0;
    // A completion callback may start or kill tweens: work on a snapshot.
    std::vector<std::shared_ptr<Tween>> snapshot = active();
    for (auto& tween : snapshot) {
        // The flag is read again at each step, since the callback of an earlier kill may have
        // killed this one, which must not be killed or counted twice.
        if (tween->killed || !matches(*tween)) continue;
        TweenHandle(tween).Kill(complete);
        ++count;
    }
    return count;
}

}  // namespace

// The lambdas hold a bare pointer to the transform, so its object is passed as the target: Update
// tests TargetLost before it advances a tween, and so before the setter runs.
TweenHandle Tweens::Move(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Value<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
                          duration, &transform.gameObject());
}

TweenHandle Tweens::MoveY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Value<float>([t] { return t->Position().y; },
                        [t](float y) {
                            // The position is read afresh on each step and only y is replaced, so
                            // x and z may be changed by other code while this runs.
                            Vector3 p = t->Position();
                            t->SetPosition({p.x, y, p.z});
                        },
                        to, duration, &transform.gameObject());
}

TweenHandle Tweens::MoveLocal(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Value<Vector3>([t] { return t->LocalPosition(); },
                          [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration,
                          &transform.gameObject());
}

// Writes back only x, so it can run together with MoveLocalY on the same transform without either
// undoing the other.
TweenHandle Tweens::MoveLocalX(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Value<float>([t] { return t->LocalPosition().x; },
                        [t](float x) {
                            Vector3 p = t->LocalPosition();
                            t->SetLocalPosition({x, p.y, p.z});
                        },
                        to, duration, &transform.gameObject());
}

TweenHandle Tweens::MoveLocalY(Transform& transform, float to, float duration) {
    Transform* t = &transform;
    return Value<float>([t] { return t->LocalPosition().y; },
                        [t](float y) {
                            Vector3 p = t->LocalPosition();
                            t->SetLocalPosition({p.x, y, p.z});
                        },
                        to, duration, &transform.gameObject());
}

TweenHandle Tweens::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return Value<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                          to, duration, &transform.gameObject());
}

// With Shortest, ValueTween::Begin rewrites the end relative to the start: from 350 to 10 the end
// becomes 350 + 20 = 370, and the setter receives values running up to 370, not wrapped ones. With
// Full the end stays as given.
TweenHandle Tweens::Rotate(Transform& transform, float degrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    return Value<float>([t] { return t->Rotation(); }, [t](float r) { t->SetRotation(r); }, degrees,
                        duration, &transform.gameObject(), mode == RotateMode::Shortest);
}

TweenHandle Tweens::RotateLocal(Transform& transform, float degrees, float duration,
                                RotateMode mode) {
    Transform* t = &transform;
    return Value<float>([t] { return t->LocalRotation(); },
                        [t](float r) { t->SetLocalRotation(r); }, degrees, duration,
                        &transform.gameObject(), mode == RotateMode::Shortest);
}

// No target is known here, so Kill by object does not find this tween unless the caller sets one
// on the handle.
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration) {
    return Value<float>(std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                       Vector2 to, float duration) {
    return Value<Vector2>(std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 to, float duration) {
    return Value<Vector3>(std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                       float duration) {
    return Value<Color>(std::move(getter), std::move(setter), to, duration);
}

TweenHandle Tweens::FromTo(float from, float to, std::function<void(float)> setter,
                           float duration) {
    return FromValue<float>(from, to, std::move(setter), duration);
}

TweenHandle Tweens::FromTo(Color from, Color to, std::function<void(Color)> setter,
                           float duration) {
    return FromValue<Color>(from, to, std::move(setter), duration);
}

// The sequence joins the same list as single tweens, so Update drives it and the kill functions
// see it like any other. It bypasses Start, so no duration is assigned here.
TweenSequence Tweens::NewSequence() {
    auto sequence = std::make_shared<SequenceTween>();
    std::weak_ptr<Tween> handle = sequence;
    active().push_back(std::move(sequence));
    return TweenSequence(std::move(handle));
}

// Matches by object identity, so tweens on child objects are left alone. Parts adopted by a
// sequence are no longer in the list and are not matched on their own, only the sequence is.
int Tweens::Kill(GameObject& target, bool complete) {
    return KillWhere(complete, [&target](const Tween& t) { return t.Target() == &target; });
}

int Tweens::KillById(int id, bool complete) {
    // Zero selects nothing, so tweens whose id is 0 cannot be killed as a group this way.
    if (id == 0) return 0;
    return KillWhere(complete, [id](const Tween& t) { return t.id == id; });
}

void Tweens::KillAll() {
    // Clearing the list is not enough: if this is called from a callback, Update or KillWhere
    // still holds a snapshot, and the flag makes it skip the remaining tweens. No end values are
    // applied here.
    for (auto& tween : active()) tween->killed = true;
    active().clear();
}

// Tweens that are over stay in the list until the sweep at the end of Update, so the list's size
// would count too many.
int Tweens::ActiveCount() {
    return static_cast<int>(std::count_if(active().begin(), active().end(), [](const auto& t) {
        return !t->killed && !t->Finished() && !t->TargetLost();
    }));
}

void Tweens::Update(float scaledSeconds, float unscaledSeconds) {
    // The copy also keeps each tween alive while its own callbacks run. A tween started by a
    // callback is not in it and first advances on the next call.
    std::vector<std::shared_ptr<Tween>> snapshot = active();
    for (auto& tween : snapshot) {
        if (tween->killed || tween->TargetLost()) continue;
        // A tween on unscaled time keeps moving when scaledSeconds is 0, while the others stand
        // still.
        tween->elapsed += tween->unscaledTime ? unscaledSeconds : scaledSeconds;
        tween->GoTo(tween->elapsed);
    }
    // Runs on the live list after the loop, so it also catches tweens killed by a callback later
    // in the same pass.
    std::erase_if(active(),
                  [](const auto& t) { return t->killed || t->Finished() || t->TargetLost(); });
}

// Returns null for a tween that is gone or already killed. Otherwise ownership passes to the
// caller: Update no longer advances the tween, and it is destroyed if the returned pointer is
// dropped.
std::shared_ptr<Tween> Tweens::Adopt(const TweenHandle& tween) {
    std::shared_ptr<Tween> part = tween.Lock();
    if (!part || part->killed) return nullptr;
    std::erase(active(), part);
    return part;
}

}  // namespace rotavo::platform
