#include "helicopter/VirtualJoystickDialog.h"

#include "helicopter/VirtualJoystick.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "progress/GlobalPlayerState.h"

namespace rotavo {

using namespace platform;

void VirtualJoystickDialog::Reflect(Fields& fields) {
    fields.Operation("OnClickClassic", [this] { OnClickClassic(); });
    fields.Operation("OnClickVirtualJoystick", [this] { OnClickVirtualJoystick(); });
}

void VirtualJoystickDialog::Choose(bool joystick) {
    Preferences::SetFloat(VirtualJoystick::ENABLED_KEY, joystick ? 1.f : 0.f);
    Preferences::Save();
    GlobalPlayerState::Instance().isVirtualJoystickDialogShown = true;
    GlobalPlayerState::Save();
    gameObject().SetActive(false);
}

}  // namespace rotavo
