#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"

namespace rotavo {

// The on-screen action button that comes with the stick: held, it works the winch or the
// model's tool as the action key does.
class VirtualButton : public platform::Component,
                      public platform::ui::PointerDownHandler,
                      public platform::ui::PointerUpHandler {
public:
    bool isPressed = false;

    // Only with the stick in the scene, and only for a model that has an action.
    static bool ShownWithStick(bool stickEnabled);

    void Reflect(platform::Fields& fields) override;
    void Start() override;

    void OnPointerDown(const platform::ui::PointerEventData& data) override;
    void OnPointerUp(const platform::ui::PointerEventData& data) override;
};

}  // namespace rotavo
