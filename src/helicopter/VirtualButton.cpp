/*
 * Keeps isPressed true between pointer down and up for others to poll, and decides whether the
 * button is in play at all.
 */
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

bool VirtualButton::ShownWithStick(bool stickEnabled) {
    // The search includes inactive objects, so the answer does not depend on whether the stick has
    // been switched on yet. The stick preference is tested first, which spares the search for
    // players who steer by touch.
    return stickEnabled &&
           SceneManager::FindObjectOfType<VirtualJoystick>(Inactive::Include) != nullptr &&
           GlobalPlayerState::Instance().SelectedRotavo().HasAction();
}

void VirtualButton::Start() {
    gameObject().SetActive(ShownWithStick(VirtualJoystick::IsEnabled()));
}

void VirtualButton::OnPointerDown(const ui::PointerEventData&) {
    isPressed = true;
}

void VirtualButton::OnPointerUp(const ui::PointerEventData&) {
    isPressed = false;
}

}  // namespace rotavo
