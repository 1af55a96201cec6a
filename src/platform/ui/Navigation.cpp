/*
 * Registers the navigation mode and the four per-direction targets as fields; Selectable.h
 * completes the type that Navigation.h only forward-declares.
 */
#include "platform/ui/Navigation.h"

#include "platform/ui/Selectable.h"

namespace rotavo::platform::ui {

void Navigation::Reflect(Fields& fields) {
    fields.Field("mode", mode);
    fields.Field("selectOnUp", selectOnUp);
    fields.Field("selectOnDown", selectOnDown);
    fields.Field("selectOnLeft", selectOnLeft);
    fields.Field("selectOnRight", selectOnRight);
}

}  // namespace rotavo::platform::ui
