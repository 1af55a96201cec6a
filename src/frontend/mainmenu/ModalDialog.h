#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace rotavo {

namespace platform::ui {
class Selectable;
}

// A dialog over a menu screen: while it is open only its own widgets can be used, by pointer,
// keys or pad alike, and the focus starts on `firstSelected`. Closing it gives the widgets
// behind back and returns the focus to where it was.
class ModalDialog : public platform::Component {
public:
    platform::Ref<platform::GameObject> firstSelected;

    // The most recently opened dialog still open; null for none.
    static ModalDialog* Topmost();

    void Reflect(platform::Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<platform::Ref<platform::ui::Selectable>> silenced_;
    platform::Ref<platform::GameObject> focusBefore_;
};

}  // namespace rotavo
