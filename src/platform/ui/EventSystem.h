#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/PointerEventData.h"

namespace rotavo::platform::ui {

// The scene's UI input: pointer events to the topmost widget hit, and the selection, which the
// arrow keys (and WASD), the d-pad and the stick move and "Submit" activates.
// The mouse only takes the selection by clicking; hovering highlights without selecting, so it
// never pulls the focus from a player on a controller. A held direction repeats after
// `repeatDelay` seconds at `inputActionsPerSecond` (real time, so paused menus work).
class EventSystem : public Component {
public:
    static constexpr float DRAG_THRESHOLD = 10.f;  // pixels
    static constexpr float MOVE_THRESHOLD = 0.5f;  // of an axis

    Ref<GameObject> firstSelectedGameObject;
    bool sendNavigationEvents = true;
    float repeatDelay = 0.5f;
    float inputActionsPerSecond = 10.f;

    // The enabled event system (the first one, should a scene have several).
    static EventSystem* Current();

    void Reflect(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old selection and selects the new one (null: nothing is selected).
    void SetSelectedGameObject(GameObject* selected);

    // Engine side, once a frame before the scenes update: pointer, then navigation.
    void Process();

private:
    void ProcessPointer();
    void UpdateHover(GameObject* hit, const PointerEventData& data);
    void PointerDown(GameObject* hit, PointerEventData& data);
    void ProcessDrag(const PointerEventData& data);
    void PointerUp(GameObject* hit, const PointerEventData& data);
    void ProcessNavigation();
    void Move(MoveDirection direction);

    Ref<GameObject> selected_;
    bool selecting_ = false;

    std::vector<Ref<GameObject>> hovered_;  // the hit object and its parents
    Ref<GameObject> pressed_;
    Ref<GameObject> dragged_;
    bool clickable_ = false;
    bool dragging_ = false;
    bool pointerSeen_ = false;
    Vector2 pointer_;
    Vector2 pressPosition_;

    bool moving_ = false;
    bool ignoreHeld_ = false;  // the held direction predates the selection
    MoveDirection lastMove_ = MoveDirection::Left;
    double nextMoveAt_ = 0.0;
};

}  // namespace rotavo::platform::ui
