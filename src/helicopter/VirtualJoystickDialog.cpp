#include "helicopter/VirtualJoystickDialog.h"

#include "helicopter/VirtualButton.h"
#include "helicopter/VirtualJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

using namespace platform;

void VirtualJoystickDialog::Reflect(Fields& fields) {
    fields.Field("focusAfterChoice", focusAfterChoice);
    fields.Operation("OnClickClassic", [this] { OnClickClassic(); });
    fields.Operation("OnClickVirtualJoystick", [this] { OnClickVirtualJoystick(); });
}

void VirtualJoystickDialog::Choose(bool joystick) {
    Preferences::SetFloat(VirtualJoystick::ENABLED_KEY, joystick ? 1.f : 0.f);
    Preferences::Save();
    GlobalPlayerState::Instance().isVirtualJoystickDialogShown = true;
    GlobalPlayerState::Save();
    // The choice shows at once, not from the next scene on.
    if (auto* stick = SceneManager::FindObjectOfType<VirtualJoystick>(Inactive::Include))
        stick->gameObject().SetActive(joystick);
    if (auto* button = SceneManager::FindObjectOfType<VirtualButton>(Inactive::Include))
        button->gameObject().SetActive(VirtualButton::ShownWithStick(joystick));
    gameObject().SetActive(false);
    // The focus was on one of the dialog's buttons: it must not stay on what has gone.
    if (ui::EventSystem* events = ui::EventSystem::Current(); events && focusAfterChoice)
        events->SetSelectedGameObject(focusAfterChoice.Get());
}

}  // namespace rotavo
