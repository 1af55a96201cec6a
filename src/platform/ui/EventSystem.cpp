/*
 * Turns mouse, keyboard and gamepad input into handler calls on UI objects. Process deals with the
 * pointer first and navigation second. The pointer pass finds the graphic under the mouse, updates
 * the hover, then handles press, drag and release in that order, so a press and release within one
 * frame still make a click. Both passes change the selection through SetSelectedGameObject, which
 * also decides whether a direction already held may move it.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace rotavo::platform::ui {

namespace {

std::vector<EventSystem*>& enabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The handler is null when the component does not implement the interface, so callers can pass the
// result of a dynamic_cast straight in.
bool Handles(const Component& component, auto* handler) {
    return handler && component.IsActiveAndEnabled();
}

// The nearest object from `from` up through its parents with a live handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->Parent()) {
        GameObject& object = t->gameObject();
        for (const auto& component : object.Components())
            if (Handles(*component, dynamic_cast<Handler*>(component.get()))) return &object;
    }
    return nullptr;
}

// Every live handler of that kind on the object. Index loop: a handler may add components.
template <class Handler, class Call>
void Send(GameObject* object, Call&& call) {
    // Null is accepted, so callers need not check for a missing selection, press or hit.
    if (!object) return;
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        auto* handler = dynamic_cast<Handler*>(component);
        if (Handles(*component, handler)) call(*handler);
    }
}

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<GameObject>& r) { return r == object; });
}

struct DirectionKeys {
    KeyCode arrow;
    KeyCode letter;
    GamepadButton pad;
    MoveDirection direction;
};

// The order is a priority: if several directions go down in the same frame, the first row that
// matches wins, so Left beats Up.
constexpr DirectionKeys DIRECTION_KEYS[] = {
    {KeyCode::LEFT_ARROW, KeyCode::A, GamepadButton::DPAD_LEFT, MoveDirection::Left},
    {KeyCode::UP_ARROW, KeyCode::W, GamepadButton::DPAD_UP, MoveDirection::Up},
    {KeyCode::RIGHT_ARROW, KeyCode::D, GamepadButton::DPAD_RIGHT, MoveDirection::Right},
    {KeyCode::DOWN_ARROW, KeyCode::S, GamepadButton::DPAD_DOWN, MoveDirection::Down},
};

std::optional<MoveDirection> PressedDirection() {
    for (const DirectionKeys& keys : DIRECTION_KEYS)
        if (Input::GetKeyDown(keys.arrow) || Input::GetKeyDown(keys.letter) ||
            Input::GetGamepadButtonDown(keys.pad))
            return keys.direction;
    return std::nullopt;
}

// The stronger axis past the threshold: the stick, or keys held down.
std::optional<MoveDirection> HeldDirection() {
    float horizontal = Input::GetAxis("Horizontal"), vertical = Input::GetAxis("Vertical");
    // Horizontal wins a tie. If it is the stronger axis but below the threshold, vertical is below
    // it too, so the next test fails as well.
    if (std::fabs(horizontal) >= std::fabs(vertical) &&
        std::fabs(horizontal) >= EventSystem::MOVE_THRESHOLD)
        return horizontal > 0.f ? MoveDirection::Right : MoveDirection::Left;
    if (std::fabs(vertical) >= EventSystem::MOVE_THRESHOLD)
        return vertical > 0.f ? MoveDirection::Up : MoveDirection::Down;
    return std::nullopt;
}

}  // namespace

EventSystem* EventSystem::Current() {
    // The system enabled earliest takes the input; when it is disabled, the next in the list takes
    // over.
    return enabledSystems().empty() ? nullptr : enabledSystems().front();
}

void EventSystem::Reflect(Fields& fields) {
    fields.Field("firstSelectedGameObject", firstSelectedGameObject);
    fields.Field("sendNavigationEvents", sendNavigationEvents);
    fields.Field("repeatDelay", repeatDelay, Range::SECONDS);
    fields.Field("inputActionsPerSecond", inputActionsPerSecond, Range::NON_NEGATIVE);
}

void EventSystem::OnEnable() {
    enabledSystems().push_back(this);
    if (enabledSystems().size() > 1)
        Logger::Warning("More than one EventSystem is enabled; \"" +
                        enabledSystems().front()->gameObject().Name() + "\" takes the input, \"" +
                        gameObject().Name() + "\" does nothing");
}

void EventSystem::OnDisable() {
    std::erase(enabledSystems(), this);
    // Hover and press are forgotten without exit or up events being sent. The selection is kept.
    hovered_.clear();
    pressed_ = dragged_ = nullptr;
    dragging_ = moving_ = false;
}

void EventSystem::Start() {
    if (firstSelectedGameObject) SetSelectedGameObject(firstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (selecting_) {
        Logger::Warning(
            "The selection cannot change while it is changing (from OnSelect or OnDeselect)");
        return;
    }
    GameObject* previous = selected_.Get();
    // Selecting the same object again sends no events.
    if (previous == selected) return;
    // Blocks nested changes from the handlers below, which would otherwise interleave two changes.
    // During OnDeselect selected_ still names the old object; during OnSelect it already names the
    // new one.
    selecting_ = true;
    Send<SelectHandler>(previous, [](SelectHandler& h) { h.OnDeselect(); });
    selected_ = selected;
    Send<SelectHandler>(selected, [](SelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
    // A direction held from before a menu gave the focus is not meant for it (the player was
    // flying): it moves the focus only once let go and pressed again.
    ignoreHeld_ = moving_;
}

void EventSystem::Process() {
    if (!IsActiveAndEnabled()) return;
    ProcessPointer();
    if (sendNavigationEvents) ProcessNavigation();
}

void EventSystem::ProcessPointer() {
    Vector2 position = Input::MousePosition();
    PointerEventData data;
    data.position = position;
    // The first frame has no earlier position to compare with, so its delta is zero and not a
    // jump.
    data.delta = pointerSeen_ ? position - pointer_ : Vector2{};
    data.pressPosition = pressPosition_;
    data.dragging = dragging_;
    pointer_ = position;
    pointerSeen_ = true;

    Graphic* graphic = Canvas::Raycast(position);
    GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
    UpdateHover(hit, data);
    // PointerDown also updates the press position in data, which until then holds that of the
    // previous press, so the drag and release steps of this frame see the new one.
    if (Input::GetMouseButtonDown(0)) PointerDown(hit, data);
    if (Input::GetMouseButton(0)) ProcessDrag(data);
    if (Input::GetMouseButtonUp(0)) PointerUp(hit, data);
}

// Compares the chain from the hit object to its root with last frame's. Moving from one button to
// its neighbour in the same panel sends exit to the first and enter to the second, while the
// panel, in both chains, gets neither. A null hit gives an empty chain, so everything hovered gets
// its exit.
void EventSystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        chain.emplace_back(&t->gameObject());
    for (const Ref<GameObject>& old : hovered_)
        if (!Contains(chain, old.Get()))
            Send<PointerExitHandler>(old.Get(),
                                     [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    for (const Ref<GameObject>& now : chain)
        if (!Contains(hovered_, now.Get()))
            Send<PointerEnterHandler>(now.Get(),
                                      [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    hovered_ = std::move(chain);
}

void EventSystem::PointerDown(GameObject* hit, PointerEventData& data) {
    pressPosition_ = data.position;
    data.pressPosition = data.position;
    // A press anywhere but on the selection lets go of it (a selectable pressed takes it).
    if (HandlerObject<SelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* pressed = HandlerObject<PointerDownHandler>(hit);
    Send<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles only clicks must be remembered too, or PointerUp would have nothing
    // to compare the release with.
    pressed_ = pressed ? pressed : HandlerObject<PointerClickHandler>(hit);
    clickable_ = true;
    // Looked up separately from the press, so it may be a parent of the pressed object, such as a
    // list around a button.
    dragged_ = HandlerObject<DragHandler>(hit);
    dragging_ = false;
}

void EventSystem::ProcessDrag(const PointerEventData& data) {
    GameObject* dragged = dragged_.Get();
    if (!dragged) return;
    PointerEventData drag = data;
    // The distance is measured from the press position, not from the last frame, so slow movement
    // adds up to a drag. The copy is needed because data was filled in before the drag began.
    if (!dragging_ && Vector2::Distance(data.position, pressPosition_) >= DRAG_THRESHOLD) {
        dragging_ = drag.dragging = true;
        Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnBeginDrag(drag); });
        // Dragging something else than what was pressed (a list under its buttons) cancels the
        // press.
        if (pressed_.Get() != dragged) {
            Send<PointerUpHandler>(pressed_.Get(),
                                   [&](PointerUpHandler& h) { h.OnPointerUp(drag); });
            pressed_ = nullptr;
            clickable_ = false;
        }
    }
    // Can follow OnBeginDrag in the same frame; a pointer held still sends nothing.
    if (dragging_ && data.delta != Vector2{})
        Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(drag); });
}

void EventSystem::PointerUp(GameObject* hit, const PointerEventData& data) {
    GameObject* pressed = pressed_.Get();
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The up event comes before the click, and the click before the end of the drag. The nearest
    // click handler under the release must be the pressed object itself. Dragging that same object
    // does not cancel its click; dragging another one has cleared both fields.
    if (pressed && clickable_ && HandlerObject<PointerClickHandler>(hit) == pressed)
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragging_) Send<DragHandler>(dragged_.Get(), [&](DragHandler& h) { h.OnEndDrag(data); });
    pressed_ = dragged_ = nullptr;
    clickable_ = dragging_ = false;
}

void EventSystem::ProcessNavigation() {
    // Handled before any direction, so a Submit in the same frame as a move goes to the object
    // selected before the move.
    if (Input::GetButtonDown("Submit")) {
        GameObject* selected = selected_.Get();
        if (selected && selected->ActiveInHierarchy())
            Send<SubmitHandler>(selected, [](SubmitHandler& h) { h.OnSubmit(); });
    }
    // Unscaled time keeps the repeat working while scaled time stands still.
    double now = Time::UnscaledElapsed();
    // A tap shorter than a frame never shows in the axes, so presses count on their own.
    if (std::optional<MoveDirection> pressed = PressedDirection()) {
        ignoreHeld_ = false;
        moving_ = true;
        lastMove_ = *pressed;
        nextMoveAt_ = now + repeatDelay;
        Move(*pressed);
        return;
    }
    std::optional<MoveDirection> held = HeldDirection();
    // Letting go ends the repeat and lifts the block that a selection change may have put on the
    // held direction.
    if (!held) {
        moving_ = false;
        ignoreHeld_ = false;
        return;
    }
    if (ignoreHeld_) return;
    // A first or changed direction moves at once; an unchanged one waits for its next turn.
    bool fresh = !moving_ || *held != lastMove_;
    if (!fresh && now < nextMoveAt_) return;
    // With a repeatDelay of 0.5 and 10 actions per second, a held direction moves at 0, 0.5, 0.6
    // and 0.7 seconds. The floor of 0.1 avoids a division by zero: a rate of 0 repeats every 10
    // seconds.
    nextMoveAt_ = now + (fresh ? repeatDelay : 1.0 / std::max(inputActionsPerSecond, 0.1f));
    moving_ = true;
    lastMove_ = *held;
    Move(*held);
}

void EventSystem::Move(MoveDirection direction) {
    GameObject* selected = selected_.Get();
    Selectable* from = selected ? selected->GetComponent<Selectable>() : nullptr;
    // Without a live Selectable to start from, directions do nothing.
    if (!from || !from->IsActiveAndEnabled()) return;
    if (Selectable* next = from->FindSelectable(direction)) {
        SetSelectedGameObject(&next->gameObject());
        // SetSelectedGameObject has just blocked the held direction because moving_ is true. This
        // change came from navigation itself, so the block is lifted, or holding a key would move
        // only one step.
        ignoreHeld_ = false;
    }
}

}  // namespace rotavo::platform::ui
