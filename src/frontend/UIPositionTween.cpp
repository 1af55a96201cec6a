/*
 * Moves the object away by the offset on enabling and tweens it back.
 */
#include "frontend/UIPositionTween.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rotavo {

using namespace platform;

void UIPositionTween::Reflect(Fields& fields) {
    EntryTween::Reflect(fields);
    fields.Field("initialPositionOffset", initialPositionOffset);
}

void UIPositionTween::OnEnable() {
    // Read before the offset is added, as it is where the tween ends: a place at y = 20 with an
    // offset of -50 starts at -30 and returns to 20.
    originalPosition = transform().LocalPosition();
    transform().SetLocalPosition(originalPosition + initialPositionOffset);
    TweenHandle tween = Tweens::MoveLocal(transform(), originalPosition, duration);
    Configure(tween);
}

}  // namespace rotavo
