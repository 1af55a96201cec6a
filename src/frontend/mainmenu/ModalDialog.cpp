/*
 * Makes a dialog modal by switching off the interactable widgets outside it while it is enabled.
 * OnEnable adds the dialog to a shared stack, remembers the focus and records each widget it
 * silences; OnDisable undoes exactly that. Stacked dialogs work because each gives back only what
 * it took itself.
 */
#include "frontend/mainmenu/ModalDialog.h"

#include <algorithm>

#include "level/menus/MenuFocus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace rotavo {

using namespace platform;

namespace {

std::vector<ModalDialog*>& OpenDialogs() {
    static std::vector<ModalDialog*> dialogs;
    return dialogs;
}

bool IsInside(const GameObject& object, const Transform& root) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (t == &root) return true;
    return false;
}

}  // namespace

ModalDialog* ModalDialog::Topmost() {
    return OpenDialogs().empty() ? nullptr : OpenDialogs().back();
}

void ModalDialog::Reflect(Fields& fields) {
    fields.Field("firstSelected", firstSelected);
}

void ModalDialog::OnEnable() {
    OpenDialogs().push_back(this);
    ui::EventSystem* events = ui::EventSystem::Current();
    focusBefore_ = events ? events->CurrentSelectedGameObject() : nullptr;
    for (ui::Selectable* widget : ui::Selectable::AllSelectables()) {
        // Widgets that are already off are left out of the record, or closing would switch on
        // something that was disabled for another reason.
        if (!widget->interactable || IsInside(widget->gameObject(), transform())) continue;
        widget->interactable = false;
        silenced_.emplace_back(widget);
    }
    StartSequence(MenuFocus::SelectOneFrameLater({firstSelected}));
}

void ModalDialog::OnDisable() {
    auto& open = OpenDialogs();
    // Removed by value, not popped, because dialogs may close in a different order than they
    // opened.
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // Widgets destroyed in the meantime give a null Ref and are skipped.
    for (const Ref<ui::Selectable>& widget : silenced_)
        if (ui::Selectable* w = widget.Get()) w->interactable = true;
    silenced_.clear();
    ui::EventSystem* events = ui::EventSystem::Current();
    GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    // The focus goes back only when it was inside the dialog (a choice may have moved it on).
    if (events && (!selected || IsInside(*selected, transform()))) {
        GameObject* before = focusBefore_.Get();
        // A widget that has been hidden since cannot take the focus back, so the selection is
        // cleared.
        events->SetSelectedGameObject(before && before->ActiveInHierarchy() ? before : nullptr);
    }
    focusBefore_ = nullptr;
}

}  // namespace rotavo
