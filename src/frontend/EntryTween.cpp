/*
 * Reads the shared tween settings from content and applies them to a tween made elsewhere.
 */
#include "frontend/EntryTween.h"

#include "platform/engine/Fields.h"

namespace rotavo {

using namespace platform;

void EntryTween::Reflect(Fields& fields) {
    fields.Field("delaySeconds", delaySeconds);
    fields.Field("duration", duration);
    fields.Field("loops", loops);
    fields.Field("loopType", loopType);
    fields.Field("easeType", easeType);
}

// Leaves `duration` out, so whoever makes the tween has to pass it there.
TweenHandle& EntryTween::Configure(TweenHandle& tween) const {
    return tween.SetDelay(delaySeconds)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetUnscaledTime();
}

}  // namespace rotavo
