/*
 * Flips a stored value on click or submit and shows it through the alpha of a graphic. Both inputs
 * go through SetIsOn, which ignores an unchanged value.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace rotavo::platform::ui {

void Toggle::Reflect(Fields& fields) {
    Selectable::Reflect(fields);
    fields.Field("isOn", isOn_);
    fields.Field("graphic", graphic);
    fields.Field("onValueChanged", onValueChanged);
}

void Toggle::Awake() {
    Selectable::Awake();
    OperationBinding::CheckAll(onValueChanged, *this, "onValueChanged");
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // The value and graphic are updated before anyone is notified, so operations reading IsOn see
    // the new state.
    SetIsOnWithoutNotify(on);
    OperationBinding::InvokeAll(onValueChanged);
    listeners_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetTint({1.f, 1.f, 1.f, isOn_ ? 1.f : 0.f});
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    // A submit sets no pointer flags, so the pressed look has to be flashed.
    FlashPressed();
    SetIsOn(!isOn_);
}

}  // namespace rotavo::platform::ui
