/*
 * Starts one endless tween between the object's starting place and a point `amount` away from it.
 */
#include "frontend/TweenUpAndDown.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rotavo {

using namespace platform;

void TweenUpAndDown::Reflect(Fields& fields) {
    fields.Field("amount", amount);
    fields.Field("duration", duration);
    fields.Field("easeType", easeType);
    fields.Field("tweenAxis", tweenAxis);
}

// The starting place is one end of the swing, not its middle: from y = 50 with an amount of 10 it
// moves between 50 and 60. A negative amount swings to the other side.
void TweenUpAndDown::Start() {
    const Vector3 from = transform().LocalPosition();
    TweenHandle tween = tweenAxis == TweenAxis::X
                            ? Tweens::MoveLocalX(transform(), from.x + amount, duration)
                            : Tweens::MoveLocalY(transform(), from.y + amount, duration);
    tween.SetEase(easeType).SetLoops(-1, LoopType::Yoyo).SetUnscaledTime();
}

}  // namespace rotavo
