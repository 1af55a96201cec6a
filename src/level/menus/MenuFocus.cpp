/*
 * Moves the UI focus in two steps, a clear now and a selection on the next frame, for the menus
 * that start it as a sequence.
 */
#include "level/menus/MenuFocus.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace rotavo {

using namespace platform;

// The candidates are taken by value so that they outlive the wait; a reference to the caller's
// temporary list would dangle.
Sequence MenuFocus::SelectOneFrameLater(std::vector<Ref<GameObject>> candidates) {
    if (ui::EventSystem* events = ui::EventSystem::Current())
        events->SetSelectedGameObject(nullptr);
    co_await NextFrame{};
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!events) co_return;
    GameObject* chosen = nullptr;
    for (const Ref<GameObject>& candidate : candidates) {
        GameObject* object = candidate.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        // The first active candidate is the fallback. With one hidden, one disabled and one
        // enabled, the enabled one wins; without the last, the disabled one is selected.
        if (!chosen) chosen = object;
        auto* widget = object->GetComponent<ui::Selectable>();
        if (widget && widget->IsInteractable()) {
            chosen = object;
            break;
        }
    }
    if (chosen) events->SetSelectedGameObject(chosen);
}

}  // namespace rotavo
