#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventHandlers.h"

namespace rotavo {

namespace platform::ui {
class Image;
}

// The on-screen stick, for players who chose it over steering by touch: a knob inside a
// background that gives a direction of length at most 1 while it is held.
class VirtualJoystick : public platform::Component,
                        public platform::ui::PointerDownHandler,
                        public platform::ui::PointerUpHandler,
                        public platform::ui::DragHandler {
public:
    // The preference with the player's choice: 1 the stick, 0 (or never chosen) touch.
    static constexpr const char* ENABLED_KEY = "VirtualJoystickEnabled";
    // The knob travels a third of the background's size from its origin.
    static constexpr float KNOB_TRAVEL = 1.f / 3.f;

    platform::Vector3 direction;
    platform::Ref<platform::ui::Image> knob;
    platform::Ref<platform::ui::Image> background;

    static bool IsEnabled();

    void Reflect(platform::Fields& fields) override;
    void OnEnable() override;

    void OnPointerDown(const platform::ui::PointerEventData& data) override;
    void OnDrag(const platform::ui::PointerEventData& data) override;
    void OnPointerUp(const platform::ui::PointerEventData& data) override;
};

}  // namespace rotavo
