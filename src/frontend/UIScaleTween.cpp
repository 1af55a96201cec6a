/*
 * Tweens the object's scale on enabling and undoes it on disabling.
 */
#include "frontend/UIScaleTween.h"

#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace rotavo {

using namespace platform;

void UIScaleTween::Reflect(Fields& fields) {
    EntryTween::Reflect(fields);
    fields.Field("initialScale", initialScale);
    fields.Field("initialScaleIsTargetScale", initialScaleIsTargetScale);
}

void UIScaleTween::OnEnable() {
    // Read before `initialScale` overwrites it, since it is both the usual end of the tween and
    // what OnDisable restores.
    originalScale = transform().LocalScale();
    if (!initialScaleIsTargetScale) transform().SetLocalScale(initialScale);
    tweener.Kill();
    tweener = Tweens::Scale(transform(), initialScaleIsTargetScale ? initialScale : originalScale,
                            duration);
    Configure(tweener);
}

void UIScaleTween::OnDisable() {
    // The tween stops before the scale is restored, so the next OnEnable reads the object's own
    // scale and not a half-grown one.
    tweener.Kill();
    transform().SetLocalScale(originalScale);
}

}  // namespace rotavo
