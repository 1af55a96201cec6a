#include "helicopter/VirtualButton.h"

#include "helicopter/VirtualJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "progress/GlobalPlayerState.h"
#include "progress/Rotavo.h"

namespace rotavo {

using namespace platform;

void VirtualButton::Reflect(Fields& fields) {
    fields.Property("isPressed", [this] { return isPressed; });
}

void VirtualButton::Start() {
    // Only with the stick, and only for a model that has an action.
    bool joystickInScene =
        SceneManager::FindObjectOfType<VirtualJoystick>(Inactive::Include) != nullptr;
    bool shown = joystickInScene && GlobalPlayerState::Instance().SelectedRotavo().HasAction() &&
                 VirtualJoystick::IsEnabled();
    gameObject().SetActive(shown);
}

void VirtualButton::OnPointerDown(const ui::PointerEventData&) {
    isPressed = true;
}

void VirtualButton::OnPointerUp(const ui::PointerEventData&) {
    isPressed = false;
}

}  // namespace rotavo
