#pragma once

#include "platform/engine/Component.h"

namespace rotavo {

// A menu screen opens with no focus, so that a mouse player sees no highlight; the first key or
// pad press with nothing selected puts the focus on the open dialog's first widget, else on
// `firstSelected`. That press only shows the focus: it does not also move or confirm.
class NavigationFocus : public platform::Component {
public:
    platform::Ref<platform::GameObject> firstSelected;

    void Reflect(platform::Fields& fields) override;
    void Update() override;

private:
    static bool NavigationPressed();
};

}  // namespace rotavo
