#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// The one-time choice between steering by touch (the pointer) and the on-screen stick; its two
// buttons call OnClickClassic and OnClickVirtualJoystick.
class VirtualJoystickDialog : public platform::Component {
public:
    // Where keyboard and controller focus goes once the dialog has gone (scene data).
    platform::Ref<platform::GameObject> focusAfterChoice;

    void Reflect(platform::Fields& fields) override;

    void OnClickClassic() { Choose(false); }
    void OnClickVirtualJoystick() { Choose(true); }

private:
    // Kept at once, the choice and that it was made, and the dialog goes.
    void Choose(bool joystick);
};

}  // namespace rotavo
