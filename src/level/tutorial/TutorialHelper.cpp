#include "level/tutorial/TutorialHelper.h"

#include "platform/engine/Fields.h"
#include "platform/input/Input.h"

namespace rotavo {

using namespace platform;

void TutorialHelper::Reflect(Fields& fields) {
    fields.Property("valid", [this] { return valid; });
}

// A zone hidden while held gets no pointer up; shown again it must be pressed anew.
void TutorialHelper::OnDisable() {
    valid = false;
}

void TutorialHelper::OnPointerDown(const ui::PointerEventData& /*data*/) {
    valid = true;
}

void TutorialHelper::OnPointerUp(const ui::PointerEventData& /*data*/) {
    valid = false;
}

// A finger sliding onto the zone holds it too.
void TutorialHelper::OnPointerEnter(const ui::PointerEventData& /*data*/) {
    if (Input::GetMouseButton(0) || Input::TouchCount() > 0) valid = true;
}

void TutorialHelper::OnPointerExit(const ui::PointerEventData& /*data*/) {
    valid = false;
}

}  // namespace rotavo
