#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Navigation.h"

namespace rotavo::platform::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The base of the widgets a player operates (buttons, toggles): the interactable flag, the
// visual state shown as a tint of the target graphic, and the place in keyboard and controller
// navigation. The pointer hovering highlights it; pressing it selects it. The target graphic
// defaults to the graphic on the same object.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    Navigation navigation;

    // Every active, enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    void Reflect(Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Interactable, active and enabled.
    bool IsInteractable() const;
    bool IsSelected() const;
    // Makes it the event system's selection.
    void Select();
    SelectionState CurrentState() const;
    // Where navigation in that direction leads; null to stay.
    Selectable* FindSelectable(MoveDirection direction) const;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    // A short pressed look, for a click by keyboard or controller.
    void FlashPressed();

private:
    Selectable* FindNearest(Vector2 direction) const;
    Color StateTint() const;
    void ApplyTint(bool instant);

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    float flashLeft_ = 0.f;
    Color tint_ = Color::White();
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeTime_ = 0.f;
};

}  // namespace rotavo::platform::ui
