#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Callbacks.h"
#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"

namespace rotavo::platform::ui {

// An on/off switch: a click or "Submit" flips it. `graphic` (a check mark, not the target
// graphic) shows while it is on. A change runs the operations bound in content
// (`onValueChanged`; they read the new value from the toggle), then the callbacks added by code
// with the new value.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Ref<Graphic> graphic;
    std::vector<OperationBinding> onValueChanged;

    void Reflect(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;

    bool IsOn() const { return isOn_; }
    // Notifies when the value changes.
    void SetIsOn(bool on);
    // For code restoring a saved value: no operation or callback runs.
    void SetIsOnWithoutNotify(bool on);

    int AddListener(std::function<void(bool)> callback) {
        return listeners_.Add(std::move(callback));
    }
    void RemoveListener(int id) { listeners_.Remove(id); }

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    Callbacks<bool> listeners_;
};

}  // namespace rotavo::platform::ui
