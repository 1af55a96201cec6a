/*
 * Keeps a widget's interaction state and turns it into a graphic tint and a navigation target.
 * Pointer handlers set flags, CurrentState derives one state from them and from the event system's
 * selection, and Update fades the tint towards that state's colour on unscaled time. A shared list
 * of enabled selectables, filled in OnEnable and emptied in OnDisable, is what FindNearest
 * searches. Awake must run first, since it provides the RectTransform that search measures.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace rotavo::platform::ui {

namespace {

// The list holds raw pointers and owns nothing; OnDisable must remove an entry before its object
// goes away.
std::vector<Selectable*>& enabledSelectables() {
    static std::vector<Selectable*> selectables;
    return selectables;
}

Color Times(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

Vector2 DirectionVector(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return {-1.f, 0.f};
        case MoveDirection::Up:
            return {0.f, 1.f};
        case MoveDirection::Right:
            return {1.f, 0.f};
        case MoveDirection::Down:
            return {0.f, -1.f};
    }
    // A value outside the four directions gives a zero vector; nothing then lies ahead, so
    // FindNearest returns null.
    return {};
}

bool Navigable(const Selectable* s) {
    return s && s->IsInteractable() && s->navigation.mode != NavigationMode::None;
}

}  // namespace

// This is the live list, not a copy: enabling or disabling a selectable while looping over it
// invalidates the iteration.
const std::vector<Selectable*>& Selectable::AllSelectables() {
    return enabledSelectables();
}

void Selectable::Reflect(Fields& fields) {
    fields.Field("interactable", interactable);
    fields.Field("targetGraphic", targetGraphic);
    fields.Field("colors", colors);
    fields.Field("navigation", navigation);
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    enabledSelectables().push_back(this);
    ApplyTint(true);
}

// Clears the pointer flags and the flash so that no old hover or press shows when the widget is
// enabled again, and returns the graphic to an untinted white.
void Selectable::OnDisable() {
    std::erase(enabledSelectables(), this);
    pointerInside_ = pointerDown_ = false;
    flashLeft_ = 0.f;
    tint_ = Color::White();
    if (targetGraphic) targetGraphic->SetTint(tint_);
}

void Selectable::Update() {
    flashLeft_ = std::max(flashLeft_ - Time::UnscaledDeltaTime(), 0.f);
    ApplyTint(false);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

bool Selectable::IsSelected() const {
    EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelectedGameObject() == &gameObject();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
}

// The order of the tests is the priority. A press dragged off the widget stops being Pressed but
// stays Highlighted while the widget is selected, and turns Pressed again if the pointer comes
// back still held.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if ((pointerDown_ && pointerInside_) || flashLeft_ > 0.f) return SelectionState::Pressed;
    if (pointerInside_ || IsSelected()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateTint() const {
    switch (CurrentState()) {
        case SelectionState::Highlighted:
            return Times(colors.highlightedColor, colors.colorMultiplier);
        case SelectionState::Pressed:
            return Times(colors.pressedColor, colors.colorMultiplier);
        case SelectionState::Disabled:
            return Times(colors.disabledColor, colors.colorMultiplier);
        case SelectionState::Normal:
            break;
    }
    return Times(colors.normalColor, colors.colorMultiplier);
}

void Selectable::ApplyTint(bool instant) {
    Color target = StateTint();
    // A new target starts from the tint shown now, so a state change in the middle of a fade
    // causes no jump in colour.
    if (target != fadeTo_) {
        fadeFrom_ = tint_;
        fadeTo_ = target;
        fadeTime_ = 0.f;
    }
    fadeTime_ += instant ? 0.f : Time::UnscaledDeltaTime();
    float t = instant || colors.fadeDuration <= 0.f
                  ? 1.f
                  : Mathf::Clamp01(fadeTime_ / colors.fadeDuration);
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (targetGraphic) targetGraphic->SetTint(tint_);
}

void Selectable::FlashPressed() {
    // Lasting as long as the fade gives the tint time to approach the pressed colour; the 0.05 s
    // minimum keeps the flash visible when fading is off.
    flashLeft_ = std::max(colors.fadeDuration, 0.05f);
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (navigation.mode) {
        case NavigationMode::None:
            return nullptr;
        case NavigationMode::Horizontal:
            if (!horizontal) return nullptr;
            break;
        case NavigationMode::Vertical:
            if (horizontal) return nullptr;
            break;
        case NavigationMode::Automatic:
            break;
        case NavigationMode::Explicit: {
            // Indexed by the direction's numeric value, so this order must match MoveDirection's.
            // An explicit target that is not interactable gives null, with no fallback to the
            // nearest one.
            const Ref<Selectable>* next[] = {&navigation.selectOnLeft, &navigation.selectOnUp,
                                             &navigation.selectOnRight, &navigation.selectOnDown};
            Selectable* target = next[static_cast<int>(direction)]->Get();
            return target && target->IsInteractable() ? target : nullptr;
        }
    }
    return FindNearest(DirectionVector(direction));
}

// From the middle of the edge facing the direction, the selectable whose centre lies most
// nearly ahead and closest: the score is the distance ahead over the squared distance.
Selectable* Selectable::FindNearest(Vector2 direction) const {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return nullptr;
    Rect bounds = own->ScreenBounds();
    Vector2 from =
        bounds.Center() + Vector2{direction.x * bounds.width, direction.y * bounds.height} * 0.5f;
    Selectable* best = nullptr;
    float bestScore = 0.f;
    for (Selectable* other : enabledSelectables()) {
        if (other == this || !Navigable(other)) continue;
        const RectTransform* rect = other->GetComponent<RectTransform>();
        if (!rect) continue;
        Vector2 toOther = rect->ScreenBounds().Center() - from;
        float ahead = Vector2::Dot(direction, toOther);
        if (ahead <= 0.f) continue;
        // With a start at (50, 0) heading right, a centre at (150, 0) scores 100 / 10000 = 0.01
        // and one at (90, 40) scores 40 / 3200 = 0.0125, so the nearer diagonal one wins. The
        // floor of 1e-4 avoids a division by almost zero, and a tie keeps the one enabled earlier.
        float score = ahead / std::max(toOther.SqrLength(), 1e-4f);
        if (score > bestScore) {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    // With navigation set to None, a press still shows but leaves the current selection alone.
    if (IsInteractable() && navigation.mode != NavigationMode::None) Select();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
}

}  // namespace rotavo::platform::ui
