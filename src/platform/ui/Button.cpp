/*
 * Routes pointer clicks and Submit into Click, which runs the content bindings before the code
 * listeners.
 */
#include "platform/ui/Button.h"

namespace rotavo::platform::ui {

void Button::Reflect(Fields& fields) {
    Selectable::Reflect(fields);
    fields.Field("onClick", onClick);
}

void Button::Awake() {
    Selectable::Awake();
    OperationBinding::CheckAll(onClick, *this, "onClick");
}

void Button::Click() {
    if (!IsInteractable()) return;
    OperationBinding::InvokeAll(onClick);
    listeners_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnSubmit() {
    // Click checks this too, but the pressed flash must not show on a button that will not react.
    if (!IsInteractable()) return;
    FlashPressed();
    Click();
}

}  // namespace rotavo::platform::ui
