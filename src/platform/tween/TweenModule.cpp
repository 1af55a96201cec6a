/*
 * Ties the running tweens to the module's lifetime and advances them with both the scaled and the
 * unscaled frame time.
 */
#include "platform/tween/TweenModule.h"

#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace rotavo::platform {

TweenModule::TweenModule() {
    Tweens::KillAll();
}

TweenModule::~TweenModule() {
    Tweens::KillAll();
}

void TweenModule::AfterLateUpdate() {
    Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace rotavo::platform
