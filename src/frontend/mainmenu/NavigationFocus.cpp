/*
 * Checks each frame whether the focus is still on something usable and, if not, waits for a
 * navigation press to set it. Update leaves a good selection alone, so the player's own movement
 * is not overridden.
 */
#include "frontend/mainmenu/NavigationFocus.h"

#include <cmath>

#include "frontend/mainmenu/ModalDialog.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace rotavo {

using namespace platform;

void NavigationFocus::Reflect(Fields& fields) {
    fields.Field("firstSelected", firstSelected);
}

bool NavigationFocus::NavigationPressed() {
    // Keys count on the frame they go down, but the axes count for as long as they are held past
    // the threshold.
    for (KeyCode key : {KeyCode::UP_ARROW, KeyCode::DOWN_ARROW, KeyCode::LEFT_ARROW,
                        KeyCode::RIGHT_ARROW, KeyCode::TAB})
        if (Input::GetKeyDown(key)) return true;
    return Input::GetButtonDown("Submit") ||
           std::fabs(Input::GetAxis("Horizontal")) >= ui::EventSystem::MOVE_THRESHOLD ||
           std::fabs(Input::GetAxis("Vertical")) >= ui::EventSystem::MOVE_THRESHOLD;
}

void NavigationFocus::Update() {
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!events) return;
    GameObject* selected = events->CurrentSelectedGameObject();
    // A selected object that has been hidden or made non-interactable counts as no focus, so the
    // keys cannot get stuck on it.
    if (selected && selected->ActiveInHierarchy()) {
        auto* widget = selected->GetComponent<ui::Selectable>();
        if (widget && widget->IsInteractable()) return;
    }
    if (!NavigationPressed()) return;
    const ModalDialog* dialog = ModalDialog::Topmost();
    // An open dialog without a usable first widget does not fall back to the menu's, since the
    // focus would land behind the dialog.
    GameObject* target = dialog ? dialog->firstSelected.Get() : firstSelected.Get();
    if (target && target->ActiveInHierarchy()) events->SetSelectedGameObject(target);
}

}  // namespace rotavo
