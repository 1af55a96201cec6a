#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Callbacks.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"

namespace rotavo::platform::ui {

// A push button: a click by the pointer, or "Submit" while it is selected, runs the operations
// bound in content (`onClick`), then the callbacks added by code. Nothing runs while it is not
// interactable.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    std::vector<OperationBinding> onClick;

    void Reflect(Fields& fields) override;
    void Awake() override;

    int AddListener(std::function<void()> callback) { return listeners_.Add(std::move(callback)); }
    void RemoveListener(int id) { listeners_.Remove(id); }

    // Clicks it as the player would: only when active and interactable.
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

private:
    Callbacks<> listeners_;
};

}  // namespace rotavo::platform::ui
