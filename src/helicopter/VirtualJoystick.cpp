/*
 * Turns the pointer's place over the background into direction, and moves the knob to match. Press
 * and drag share one calculation, so a press steers before the pointer moves, and release sets
 * both back to zero.
 */
#include "helicopter/VirtualJoystick.h"

#include "platform/engine/GameObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rotavo {

using namespace platform;

namespace {

// -1..1 over the background's rectangle when its pivot sits at a corner on that axis.
float AxisOffset(float pivot) {
    return pivot == 1.f ? 1.f : -1.f;
}

}  // namespace

bool VirtualJoystick::IsEnabled() {
    return Preferences::GetFloat(ENABLED_KEY) == 1.f;
}

void VirtualJoystick::Reflect(Fields& fields) {
    fields.Field("knob", knob);
    fields.Field("background", background);
}

void VirtualJoystick::OnEnable() {
    // Applies to each activation, so the preference has to be stored before the stick is switched
    // on.
    if (!IsEnabled()) gameObject().SetActive(false);
}

void VirtualJoystick::OnPointerDown(const ui::PointerEventData& data) {
    OnDrag(data);
}

void VirtualJoystick::OnDrag(const ui::PointerEventData& data) {
    ui::Image* area = background.Get();
    if (!area) return;
    ui::RectTransform& rect = area->rectTransform();
    Vector2 local = rect.LocalToScreen().Inverse().Apply(data.position);
    Vector2 size = rect.Size();
    if (size.x <= 0.f || size.y <= 0.f) return;
    Vector2 p{local.x / size.x, local.y / size.y};
    // With the pivot at 0 and a width of 200, a local x of 150 gives 0.75, then 2 * 0.75 - 1 =
    // 0.5. With the pivot at 1 the same spot is -50, giving -0.25 and again 0.5.
    Vector2 stick{2.f * p.x + AxisOffset(rect.pivot.x), 2.f * p.y + AxisOffset(rect.pivot.y)};
    if (stick.SqrLength() > 1.f) stick = stick.Normalized();
    direction = {stick.x, stick.y, 0.f};
    if (ui::Image* handle = knob.Get())
        handle->rectTransform().SetAnchoredPosition(
            {stick.x * size.x * KNOB_TRAVEL, stick.y * size.y * KNOB_TRAVEL});
}

void VirtualJoystick::OnPointerUp(const ui::PointerEventData&) {
    direction = {};
    if (ui::Image* handle = knob.Get()) handle->rectTransform().SetAnchoredPosition({});
}

}  // namespace rotavo
