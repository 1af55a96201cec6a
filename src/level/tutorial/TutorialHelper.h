#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"

namespace rotavo {

// A touch zone of the tutorial's hints: the pointer steers only while every shown zone is held.
class TutorialHelper : public platform::Component,
                       public platform::ui::PointerDownHandler,
                       public platform::ui::PointerUpHandler,
                       public platform::ui::PointerEnterHandler,
                       public platform::ui::PointerExitHandler {
public:
    bool valid = false;

    void Reflect(platform::Fields& fields) override;
    void OnDisable() override;
    void OnPointerDown(const platform::ui::PointerEventData& data) override;
    void OnPointerUp(const platform::ui::PointerEventData& data) override;
    void OnPointerEnter(const platform::ui::PointerEventData& data) override;
    void OnPointerExit(const platform::ui::PointerEventData& data) override;

    bool IsValid() const { return valid; }
};

}  // namespace rotavo
